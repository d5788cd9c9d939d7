/*
 * Checks the check-save command, mostly by calling RunCheckSave inside the test process and once
 * by running the built program. Run captures what the command prints into out_ and err_, and Says
 * and LineOf search the text of the latest run, so Run has to come first. The fixture table covers
 * verdicts on single files, while the folder test builds a save with backups in known states and
 * checks how they are listed. The exit code is 0 for a save that needs no fixing, 1 for one that
 * needs fixing or does not read, and 2 for no save.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/cli/commands.h"
#include "game/persistence/save_folder_test_base.h"

namespace bastivor::app {
namespace {

using namespace testing_persistence;

class CheckSaveTest : public SaveFolderTest {
 protected:
  // Both captures are ended straight after the command, so a failure message printed later by the
  // test reaches the console and does not end up in out_. Each call replaces the text of the one
  // before.
  int Run(const std::string& path) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunCheckSave(path);
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return code;
  }
  bool Says(const std::string& text) const { return out_.find(text) != std::string::npos; }
  // The listing line of one backup file.
  std::string LineOf(const std::string& name) const {
    // The spaces around the name make it match as a whole word in the listing. On a last line
    // without a newline the length becomes huge, and substr stops at the end of the text.
    const std::size_t at = out_.find("  " + name + " ");
    return at == std::string::npos ? "" : out_.substr(at, out_.find('\n', at) - at);
  }

  std::string out_;
  std::string err_;
};

TEST_F(CheckSaveTest, EachFixtureGetsItsVerdictAndExitCode) {
  struct Case {
    const char* fixture;
    int exitCode;
    std::vector<std::string> says;
  };
  // An older format alone still gives 0, since bringing it up to date on load is not counted as a
  // fix. The runs of spaces in the expected texts are the report's column padding, so a change of
  // column width breaks these cases.
  const std::vector<Case> cases = {
      {"current_v2.json", 0, {"keep   currentLevel", "37", "valid: a load keeps every key as it is"}},
      {"data_version_1.json", 0, {"1 (older format, brought up to 2 on load)"}},
      {"en_us_time_stamps.json", 0, {"\"12/22/2026 6:48:09 PM\"", "valid"}},
      {"missing_tutorial_steps.json", 1, {"fix    tutorialSteps", "missing; default empty list kept"}},
      {"wrong_types.json",
       1,
       {"fix    currentLevel                 expected an integer, found string \"37\"; default 1 kept",
        "fix    Premium.amount               missing", "fix    currentMap                   5000000000 is out of range",
        "fix    TowerProfiles[0]", "ignore cheatMode", "15 fixed", "1 ignored"}},
      {"out_of_range.json",
       1,
       {"fix    Prestige.amount              -4.0 is out of range (0 to 1e+250); default 0 kept",
        "fix    maximumLevel                 9223372036854775807 is above maximumStage (15000); 15000 used",
        "fix    currentMap                   2147483647 is out of range (0 to 2); default 0 kept",
        "fix    TowerProfiles[0].level       2147483647 is above the tower's maximumLevel (5000); 5000 used",
        "12 fixed"}},
      {"past_reached_stage.json", 1, {"fix    currentLevel                 120 is above maximumLevel (80); 80 used"}},
      {"newer_v99.json",
       1,
       {"fix    DataVersion                  99 is newer than this game's format (2)",
        "copied aside (gamesave.newer-v99-<time>.json) before the first save over it", "ignore guildName"}},
      {"truncated.json", 1, {"does not read: not JSON", "line 23"}},
      {"empty.json", 1, {"does not read: the file is empty"}},
      {"not_an_object.json", 1, {"does not read: not a JSON object but array"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(Run(FixturePath(c.fixture).string()), c.exitCode);
    for (const std::string& text : c.says) EXPECT_TRUE(Says(text)) << text << "\n" << out_;
  }
}

TEST_F(CheckSaveTest, AFolderIsCheckedWithItsBackupsListedAndNothingTouched) {
  Place("current_v2.json");
  PlayerProfile p = *PlayerProfile::LoadProfile();
  // Saves stages 50, 51 and 52 with 1000, 2000 and 3000 gold, one minute apart, so a backup's
  // stage and gold tell which save it was copied from.
  for (int minute = 0; minute < 3; ++minute) {
    p.currentLevel = 50 + minute;
    // Stays above all three stages; a currentLevel over maximumLevel would be pulled down, as
    // past_reached_stage.json shows.
    p.maximumLevel = 60;
    p.Gold.amount = 1000 * (minute + 1);
    ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
    engine::WallClock::Advance(std::chrono::seconds(60));
  }
  // These three are placed after the loop, so whatever the saves do with their backup slots cannot
  // replace them.
  Place("truncated.json", "gamesave.backup-10m.json");
  Place("empty.json", "gamesave.corrupt-20261201T000000Z.json");
  Place("newer_v99.json", "gamesave.newer-v99-20261130T000000Z.json");
  const auto before = Snapshot(folder_.path());

  // The exit code follows gamesave.json alone: the damaged 10m backup shows up in its own listing
  // line but does not turn the 0 into 1.
  EXPECT_EQ(Run(folder_.path().string()), 0);
  EXPECT_EQ(Snapshot(folder_.path()), before) << "check-save only reads";
  // This backup holds the save as it was before the loop: the fixture's own stage, gold and time.
  const std::string previous = LineOf("gamesave.backup-previous-session.json");
  for (const char* part : {"2026-12-22T18:48:09Z", "stage 37 ", "gold 1234567.25"}) {
    EXPECT_NE(previous.find(part), std::string::npos) << part << "\n" << out_;
  }
  const std::string oneMinute = LineOf("gamesave.backup-1m.json");
  // Backups are copied after each save: at 19:02 the 1m slot holds the save of 19:01.
  for (const char* part : {"2026-12-22T19:01:00Z", "stage 51 ", "gold 2000"}) {
    EXPECT_NE(oneMinute.find(part), std::string::npos) << part << "\n" << out_;
  }
  EXPECT_NE(LineOf("gamesave.backup-10m.json").find("does not read: not JSON"), std::string::npos) << out_;
  EXPECT_TRUE(Says("moved aside by an earlier load: gamesave.corrupt-20261201T000000Z.json")) << out_;
  EXPECT_TRUE(Says("copied aside before an older version saved over it: gamesave.newer-v99-20261130T000000Z.json"))
      << out_;
  // Newest first: the 1m candidate (19:02) before the 1m backup (19:01) before the previous session.
  EXPECT_LT(out_.find("gamesave.backup-1m.next.json"), out_.find("gamesave.backup-1m.json"));
  // A missing left-hand name would give npos, the largest value, and fail the comparison. The
  // right-hand names are known to be listed from the LineOf checks above.
  EXPECT_LT(out_.find("gamesave.backup-1m.json"), out_.find("gamesave.backup-previous-session.json"));
}

TEST_F(CheckSaveTest, NoSaveFileIsExitTwo) {
  // First a file path that does not exist, then a folder that is there but empty. The snapshot
  // afterwards shows that looking for a save does not create one.
  EXPECT_EQ(Run((folder_.path() / "nothing.json").string()), 2);
  EXPECT_NE(err_.find("no save file at"), std::string::npos);
  EXPECT_EQ(Run(folder_.path().string()), 2) << "a folder without gamesave.json";
  EXPECT_TRUE(Snapshot(folder_.path()).empty());
}

TEST_F(CheckSaveTest, TheProgramAnswersWithTheSameExitCodes) {
  const std::string cli = BASTIVOR_CLI_PATH;
  const auto run = [&](const std::string& arg) {
    // system returns a wait status and not the exit code itself, so it is unpacked here; -1 stands
    // for a program that did not exit normally, and matches none of the expected codes.
    const int status = std::system((cli + " check-save '" + arg + "' >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(FixturePath("current_v2.json").string()), 0);
  EXPECT_EQ(run(FixturePath("wrong_types.json").string()), 1);
  EXPECT_EQ(run((folder_.path() / "missing.json").string()), 2);
}

}  // namespace
}  // namespace bastivor::app
