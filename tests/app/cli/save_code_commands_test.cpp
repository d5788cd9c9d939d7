/*
 * Runs export-save and import-save as the built program and checks that a save comes through a
 * save code unchanged. The tests place fixtures in folder_ or encode them with SaveCode, run the
 * command through the shell, and compare exit codes, output and the files on disk. A successful
 * import keeps the save it replaces under a backup name, and a refused one has to leave the folder
 * exactly as it was.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/cli/commands.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"
#include "support/cli_run.h"

namespace bastivor::app {
namespace {

using namespace testing_persistence;
using testing_support::RunCli;

// Single quotes stop the shell from splitting or expanding the path, which must therefore hold no
// single quote itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }
// Without a newline find gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class SaveCodeCommandsTest : public SaveFolderTest {
 protected:
  // A second folder apart from folder_, so a save can be imported somewhere that holds none yet.
  testing_support::TempFolder other_;
};

TEST_F(SaveCodeCommandsTest, AnExportedSaveImportedIntoAnEmptyFolderIsTheSameSave) {
  Place("current_v2.json");
  const auto exported = RunCli("export-save " + Quoted(folder_.path()));
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string code = FirstLine(exported.out);
  EXPECT_TRUE(code.starts_with("BSTV1.")) << exported.out;
  EXPECT_EQ(exported.out, code + "\n") << "the code alone, for a pipe";
  EXPECT_EQ(Snapshot(folder_.path()).size(), 1u) << "export only reads";

  // This folder does not exist yet, so the import has to create it.
  const fs::path target = other_.path() / "new-machine";
  const auto imported = RunCli("import-save " + code + " --data-dir " + Quoted(target));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  for (const char* line : {"World 2, stage 37", "Gold 1.23M, prestige points 3", "2 towers, 2 research bought",
                           "Saved 2026-12-22 18:48 UTC", "Imported into"}) {
    EXPECT_NE(imported.out.find(line), std::string::npos) << line << "\n" << imported.out;
  }
  EXPECT_EQ(imported.out.find("kept as"), std::string::npos) << "nothing was there to keep";
  EXPECT_EQ(ReadFile(target / "gamesave.json"), FixtureText("current_v2.json")) << "the same save, to the byte";
  PlayerProfile p;
  // Reads the imported file back through the game's own reader, so the fields are checked as a
  // load would see them and not just as equal bytes.
  ASSERT_TRUE(SaveDocument::Read(ReadFile(target / "gamesave.json"), p).readable);
  EXPECT_EQ(p.currentWorld, 2);
  EXPECT_EQ(p.currentLevel, 37);
  EXPECT_EQ(p.Gold.Amount(), 1234567.25);
  ASSERT_EQ(p.TowerProfiles.size(), 2u);
  EXPECT_EQ(p.TowerProfiles[0].towerTemplateUniqueID, "cannon");
  EXPECT_EQ(p.TowerProfiles[0].level, 25);
  EXPECT_EQ(p.CompletedUpgradeIDs, (std::vector<std::string>{"AllGold1", "TowerDamage_Cannon_2"}));
  EXPECT_EQ(RunCli("check-save " + Quoted(target)).exitCode, 0);
}

TEST_F(SaveCodeCommandsTest, AnImportFromTheCodeFileKeepsTheSaveItReplaces) {
  Place("current_v2.json");
  // The code ends in a newline, as export-save prints it, so the import has to accept a redirected
  // export as it is.
  WriteFile(Path("save-code.txt"), SaveCode::Encode(FixtureText("data_version_1.json")) + "\n");
  const auto imported =
      RunCli("import-save " + Quoted(Path("save-code.txt")) + " --data-dir " + Quoted(folder_.path()));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(ReadFile(SavePath()), FixtureText("data_version_1.json"));
  const std::string kept = "The save it replaced is kept as ";
  const std::size_t at = imported.out.find(kept);
  // Must stop the test here: adding to npos below would wrap round and cut the name from the wrong
  // place.
  ASSERT_NE(at, std::string::npos) << imported.out;
  const std::string name = FirstLine(imported.out.substr(at + kept.size()));
  EXPECT_TRUE(name.starts_with("gamesave.backup-before-import-")) << name;
  EXPECT_EQ(ReadFile(Path(name)), FixtureText("current_v2.json")) << name;
  EXPECT_NE(RunCli("check-save " + Quoted(folder_.path())).out.find(name), std::string::npos)
      << "listed with the backups";
}

TEST_F(SaveCodeCommandsTest, ARefusedCodeChangesNothingAndSaysWhy) {
  Place("current_v2.json");
  std::string code = SaveCode::Encode(FixtureText("newer_v99.json"));
  const std::string good = SaveCode::Encode(FixtureText("current_v2.json"));
  std::string flipped = good;
  // Swaps one character in the middle for a different one, whatever stood there: 'A' becomes 'B'
  // and anything else becomes 'A'. Length and prefix stay right, which leaves the damage to the
  // checksum.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code;
    const char* says;
  };
  // Each code is refused for a different reason. The codes go into the shell command unquoted, so
  // the empty one is written as '' to reach the program as an empty argument.
  const Case cases[] = {
      {code, "not imported: the save is of DataVersion 99, newer than this game's 2"},
      {flipped, "not imported: the checksum does not match"},
      {good.substr(0, good.size() - 4), "not imported: the code is damaged or cut short"},
      {"''", "not imported: the code is empty"},
      {"OTHER1.abc.12345678", "not imported: this is not a Bastivor save code"},
  };
  // Taken once for all cases, so a file changed by one refusal also fails the cases after it.
  const auto before = Snapshot(folder_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const auto run = RunCli("import-save " + c.code + " --data-dir " + Quoted(folder_.path()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

TEST_F(SaveCodeCommandsTest, ExportSaysWhenThereIsNoSaveOrItDoesNotRead) {
  // The folder is still empty here, hence 2; once a save is there but cannot be read, the code is
  // 1.
  EXPECT_EQ(RunCli("export-save " + Quoted(folder_.path())).exitCode, 2);
  Place("truncated.json");
  const auto damaged = RunCli("export-save " + Quoted(folder_.path()));
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.err.find("does not read"), std::string::npos) << damaged.err;
  // Nothing on stdout, so a pipe or redirected file does not receive a damaged code.
  EXPECT_TRUE(damaged.out.empty());
}

TEST_F(SaveCodeCommandsTest, WithoutAFolderBothUseThePerUserOne) {
  const fs::path user = other_.path() / "Bastivor" / "bastivor";
  // Set in front of the command, the variable holds for that one run and points the per-user
  // folder into other_. The save of whoever runs the tests is neither read nor replaced.
  const std::string env = "XDG_DATA_HOME=" + Quoted(other_.path()) + " ";
  const std::string cli = "\"" BASTIVOR_CLI_PATH "\"";
  const std::string code = SaveCode::Encode(FixtureText("current_v2.json"));
  ASSERT_EQ(std::system((env + cli + " import-save " + code + " >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(ReadFile(user / "gamesave.json"), FixtureText("current_v2.json"));
  // Lies outside the user folder, so the redirected output does not mix with the save files.
  const fs::path out = other_.path() / "out.txt";
  ASSERT_EQ(std::system((env + cli + " export-save >" + Quoted(out)).c_str()), 0);
  EXPECT_EQ(SaveCode::Decode(ReadFile(out)).text, FixtureText("current_v2.json"));
}

}  // namespace
}  // namespace bastivor::app
