// The upgrade table as the content loader reads it: rows parsed at load, broken rows named by file and
// line, a doubtful type word warned about, and the shipped table's coverage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/content/content_loader.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {
namespace fs = std::filesystem;

const fs::path kMinimal = fs::path(BASTIVOR_TEST_FIXTURES) / "content" / "minimal";

// Puts each problem on its own line, starting with a line break, so a failed check prints the
// whole list below its own message.
std::string Listed(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += "\n  " + p.ToString();
  return text;
}

// The minimal content with this upgrade table beside it.
class UpgradeTableLoadingTest : public ::testing::Test {
 protected:
  // May be called more than once in a test: the copy overwrites what is there and the table is
  // written anew, so the folder holds the latest table. A caller may ignore the result and use the
  // folder alone.
  ContentResult LoadWithTable(const std::string& table) {
    fs::copy(kMinimal, folder.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Binary mode writes the line ends just as the test spells them, which matters for the table
    // with "\r\n".
    std::ofstream(folder.path() / "upgrades.csv", std::ios::binary) << table;
    return LoadContent(folder.path());
  }
  testing_support::TempFolder folder;
};

TEST_F(UpgradeTableLoadingTest, RowsAreParsedAtLoad) {
  // The table mixes what a loader must cope with: Windows line ends, a blank line that yields no
  // row, and an empty fourth field, which the Gold row may leave out.
  const ContentResult result =
      LoadWithTable("Bolt Damage I,500,2,0,Damage,gen_bolt_1\r\n\r\nAll Gold,900,1.5,,Gold,g\r\n");
  ASSERT_EQ(result.status, ContentStatus::Loaded) << Listed(result.problems);
  const auto& rows = result.config->GeneratedUpgrades.generatedUpgradeList;
  ASSERT_EQ(rows.size(), 2u);
  // The fourth field counts from 0, so 0 is the first tower of the minimal content, "bolt".
  EXPECT_EQ(rows[0].towerTemplate, result.config->FindTower("bolt"));
  EXPECT_EQ(rows[1].upgradeType, UpgradeType::AllGold);
  EXPECT_EQ(result.counts.generatedUpgrades, 2u);
  EXPECT_TRUE(result.warnings.empty()) << Listed(result.warnings);
}

TEST_F(UpgradeTableLoadingTest, BrokenRowsStopTheLoadNamingFileAndLine) {
  const ContentResult result = LoadWithTable(
      "Good,500,2,0,Damage,good\n"
      "Short,500,2,0,Damage\n"
      "Cost,lots,2,0,Damage,cost\n"
      "\n"
      "Far,500,2,1,Speed,far\n"
      "Twin,500,2,0,Damage,good\n"
      "Mine,500,2,0,Damage,bolt_damage\n");
  ASSERT_EQ(result.status, ContentStatus::Problems);
  EXPECT_EQ(result.config, nullptr);  // the game does not start on it
  // Asserted, not just expected, because the entries are indexed below.
  ASSERT_EQ(result.problems.size(), 5u) << Listed(result.problems);
  for (const auto& p : result.problems) EXPECT_TRUE(p.file.ends_with("upgrades.csv")) << p.ToString();
  EXPECT_EQ(result.problems[0].record, "line 2");
  EXPECT_NE(result.problems[0].message.find("has 5 field(s)"), std::string::npos);
  EXPECT_EQ(result.problems[1].record, "line 3");
  EXPECT_NE(result.problems[1].message.find("\"lots\""), std::string::npos);
  EXPECT_EQ(result.problems[2].record, "line 5");
  EXPECT_NE(result.problems[2].message.find("is 1 but the table names only 1 tower(s)"), std::string::npos);
  // Identifiers are shared with the hand-made upgrades: saves know an upgrade by nothing else.
  EXPECT_NE(result.problems[3].ToString().find("identifier \"good\" is already the identifier of \"Good\""),
            std::string::npos)
      << result.problems[3].ToString();
  EXPECT_NE(result.problems[4].ToString().find("\"bolt_damage\" is already the identifier of a hand-made upgrade"),
            std::string::npos)
      << result.problems[4].ToString();
}

TEST_F(UpgradeTableLoadingTest, AnUnknownTypeWordLoadsAsGoldWithAWarning) {
  // The type word is matched with its case, so "damage" is not Damage. Unlike a broken row it does
  // not stop the load: the row is kept as AllGold and the doubt goes into warnings, leaving the
  // status at Loaded.
  const ContentResult result = LoadWithTable("Odd,500,2,0,damage,odd\n");
  ASSERT_EQ(result.status, ContentStatus::Loaded) << Listed(result.problems);
  ASSERT_EQ(result.config->GeneratedUpgrades.generatedUpgradeList.size(), 1u);
  EXPECT_EQ(result.config->GeneratedUpgrades.generatedUpgradeList[0].upgradeType, UpgradeType::AllGold);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].record, "line 1");
  EXPECT_NE(result.warnings[0].message.find("\"damage\" is not Damage, Speed or Gold"), std::string::npos);
}

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the command-line program through the shell with both output streams sent to files, then
// reads them back. The files live in a scratch folder of their own, apart from the content being
// checked.
CliRun CheckConfig(const fs::path& dir) {
  testing_support::TempFolder scratch;
  const fs::path out = scratch.path() / "out";
  const fs::path err = scratch.path() / "err";
  // The program path is joined to its neighbours as adjacent literals, so the macro must expand to
  // a string literal. The quotes keep paths with spaces in one piece.
  const std::string command = "\"" BASTIVOR_CLI_PATH "\" check-config \"" + dir.string() + "\" >\"" + out.string() +
                              "\" 2>\"" + err.string() + "\"";
  // std::system gives a wait status, not an exit code, so it has to be unpacked; -1 stands for a
  // run that did not exit normally.
  const int status = std::system(command.c_str());
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The files are read while the result is being built, before the scratch folder goes out of
  // scope.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

TEST_F(UpgradeTableLoadingTest, CheckConfigWarnsButPassesOnAnUnknownTypeWordAndFailsOnABrokenRow) {
  // The space after Gold is deliberate: the word is not trimmed, so it counts as unknown and
  // brings a warning with exit code 0.
  LoadWithTable("Odd,500,2,0,Gold ,odd\n");
  CliRun run = CheckConfig(folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("warning: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("upgrades.csv: line 1: type (field 5) \"Gold \""), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("content OK"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 warning(s)"), std::string::npos) << run.out;

  LoadWithTable("Odd,500,2,0,Gold,odd\nBad,500,x,0,Gold,bad\n");
  run = CheckConfig(folder.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("upgrades.csv: line 2: value (field 3) is \"x\""), std::string::npos) << run.err;
}

TEST_F(UpgradeTableLoadingTest, TheGameDoesNotStartOnABrokenRow) {
  LoadWithTable("Good,500,2,0,Damage,good\nBroken,500,2,0\n");
  testing_support::TempFolder scratch;
  // This folder is not created here, so a save file found in it at the end could only have been
  // written by this run.
  const fs::path data = scratch.path() / "data";
  const fs::path err = scratch.path() / "err";
  // The frame limit ends the run even if the game wrongly starts, so the test fails instead of
  // hanging.
  const std::string command = "\"" BASTIVOR_GAME_PATH "\" --headless --frames 5 --data-dir \"" + data.string() +
                              "\" --content \"" + folder.path().string() + "\" >/dev/null 2>\"" + err.string() + "\"";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("upgrades.csv: line 2: has 4 field(s)"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(data / "gamesave.json"));
}

// The shipped table: enough research for every tower type and for all of them, from the first
// minutes to well past the first prestige.
TEST(CommittedUpgradeTableTest, CoversEveryTowerTypeAndSpansTheGame) {
  const ContentResult result = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  ASSERT_EQ(result.status, ContentStatus::Loaded) << Listed(result.problems);
  EXPECT_TRUE(result.warnings.empty()) << Listed(result.warnings);
  const GameConfigTemplate& config = *result.config;
  const auto& rows = config.GeneratedUpgrades.generatedUpgradeList;
  EXPECT_GE(rows.size(), 150u);

  // Pairs of tower and type, where a null tower marks a row for all towers. Many rows of one kind
  // collapse into one entry, since only coverage counts.
  std::set<std::pair<const TowerTemplate*, UpgradeType>> covered;
  // Starting values beyond either end, so that the first row replaces them.
  double cheapest = 1e300;
  double dearest = 0;
  for (const auto& row : rows) {
    covered.insert({row.towerTemplate.get(), row.upgradeType});
    cheapest = std::min(cheapest, row.cost);
    dearest = std::max(dearest, row.cost);
  }
  for (const auto& tower : config.towerTemplates) {
    EXPECT_TRUE(covered.contains({tower.get(), UpgradeType::TowerDamage})) << tower->UniqueID;
    EXPECT_TRUE(covered.contains({tower.get(), UpgradeType::TowerAttackSpeed})) << tower->UniqueID;
  }
  EXPECT_TRUE(covered.contains({nullptr, UpgradeType::TowerDamage}));
  EXPECT_TRUE(covered.contains({nullptr, UpgradeType::TowerAttackSpeed}));
  EXPECT_TRUE(covered.contains({nullptr, UpgradeType::AllGold}));
  EXPECT_LE(cheapest, 5 * config.startingGold);  // within reach in the first minutes
  EXPECT_GE(dearest, 1e12);                      // far past the 1e8 gold of the first prestige

  // The hand-made research includes an ad-free upgrade bought with premium currency, not a permanent one.
  EXPECT_TRUE(std::any_of(config.upgradeTemplates.begin(), config.upgradeTemplates.end(), [](const auto& u) {
    // All conditions must hold for the same upgrade; a tag on one and a premium price on another
    // would not do.
    return u->CurrencyType == CurrencyType::Premium && !u->isPrestige && u->Cost > 0 &&
           std::find(u->UpgradeTags.begin(), u->UpgradeTags.end(), UpgradeTags::RemoveAds) != u->UpgradeTags.end();
  }));
}

}  // namespace
}  // namespace bastivor::app
