/*
 * Checks what LoadContent returns for good, sparse and broken content, and which folder the game
 * picks when none is given. Good content yields a config whose records are shared by handle;
 * broken content yields no config but a list of problems, each naming its file, record and field.
 * Fixture folders supply the fixed cases, most of them through one table of expected problems,
 * while the remaining tests write or edit files in a temporary folder before loading it. The
 * expected texts are matched literally, so rewording a loader message means changing them here
 * too.
 */
#include "app/content/content_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace bastivor::app {
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(BASTIVOR_TEST_FIXTURES) / "content";
const fs::path kGameData = BASTIVOR_SOURCE_DATA_DIR;

// Puts each problem on its own line for a failure message, so a failed expectation shows what the
// loader actually reported.
std::string Listed(const ContentResult& result) {
  std::string text;
  for (const auto& p : result.problems) text += "\n  " + p.ToString();
  return text.empty() ? " (no problem)" : text;
}

TEST(ContentLoaderTest, TheGamesContentLoadsClean) {
  const ContentResult result = LoadContent(kGameData);
  ASSERT_EQ(result.status, ContentStatus::Loaded) << Listed(result);
  ASSERT_NE(result.config, nullptr);
  // The counts are tallied apart from the config, so they are held against the sizes of the lists
  // it ends up with.
  EXPECT_EQ(result.counts.towers, result.config->towerTemplates.size());
  EXPECT_EQ(result.counts.maps, result.config->mapTemplates.size());
  EXPECT_EQ(result.counts.upgrades, result.config->upgradeTemplates.size());
  EXPECT_FALSE(result.config->GeneratedUpgrades.text.empty());
}

// Records name each other by id; after loading they point at the one shared record, which is what
// the roster and the upgrade multipliers key on.
TEST(ContentLoaderTest, ReferencesResolveToTheSharedRecords) {
  const ContentResult result = LoadContent(kGameData);
  ASSERT_TRUE(result.config) << Listed(result);
  const GameConfigTemplate& config = *result.config;

  // Without this flag the loop would pass with nothing checked if no upgrade named a tower.
  bool sawTowerUpgrade = false;
  for (const auto& upgrade : config.upgradeTemplates) {
    if (!upgrade->AffectedTower) continue;
    sawTowerUpgrade = true;
    // Compares handles, not contents: a copy of the tower with the same UniqueID would fail.
    EXPECT_EQ(upgrade->AffectedTower, config.FindTower(upgrade->AffectedTower->UniqueID)) << upgrade->name;
  }
  EXPECT_TRUE(sawTowerUpgrade);
  for (const auto& tower : config.GeneratedUpgrades.towersByIndex) {
    // Fatal, because the next line dereferences the handle.
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower, config.FindTower(tower->UniqueID));
  }
  for (const auto& row : config.enemyTemplates) EXPECT_NE(row.EnemyTemplate, nullptr);
}

// The minimal fixture names only what its records must have; everything else keeps the documented defaults.
TEST(ContentLoaderTest, FieldsTheDataLeavesOutKeepTheirDefaults) {
  // The numbers below are the loader's contract with data that omits a field. Changing a default
  // changes every record that relies on it, so it must be changed here on purpose.
  const ContentResult result = LoadContent(kFixtures / "minimal");
  ASSERT_TRUE(result.config) << Listed(result);
  const GameConfigTemplate& c = *result.config;
  EXPECT_EQ(c.maximumStage, 15000);
  EXPECT_EQ(c.MaximumCountPerTower, 3);
  EXPECT_EQ(c.PrestigePremiumCost, 30);
  EXPECT_EQ(c.startingGold, 100);
  EXPECT_EQ(c.startingPremium, 10);
  EXPECT_EQ(c.spawnerDelayBeweenWaves, 0);
  EXPECT_TRUE(c.showInGameUI && c.showGoldNumbersUI && c.showInGameUpgradeModels);

  ASSERT_EQ(c.towerTemplates.size(), 1u);
  const TowerTemplate& t = *c.towerTemplates[0];
  EXPECT_EQ(t.UniqueID, "bolt");
  EXPECT_EQ(t.InitialCost, 100);
  // 1.07 has no exact binary form, so this is compared with a tolerance, while the whole numbers
  // are compared exactly.
  EXPECT_FLOAT_EQ(t.UpgradeCoefficient, 1.07f);
  EXPECT_EQ(t.maximumLevel, 5000);
  EXPECT_EQ(t.Range, 3);
  EXPECT_EQ(t.BaseDamage, 20);
  EXPECT_FLOAT_EQ(t.AttacksPerSecond, 1.25f);
  EXPECT_EQ(t.ProjectileSpeed, 1);
  EXPECT_EQ(t.SplashRadius, 1);
  EXPECT_FALSE(t.TrackTarget);
  EXPECT_EQ(t.AdditionalCosts, std::vector<double>{250});

  ASSERT_EQ(c.enemyTemplates.size(), 1u);
  const EnemyTemplate& e = *c.enemyTemplates[0].EnemyTemplate;
  EXPECT_EQ(e.baseHealth, 50);
  EXPECT_EQ(e.baseSpeed, 1);
  EXPECT_EQ(e.minAmount, 4);
  EXPECT_EQ(e.maxAmount, 6);
  EXPECT_EQ(e.spawnDelay, 0);

  ASSERT_EQ(c.upgradeTemplates.size(), 1u);
  const UpgradeTemplate& u = *c.upgradeTemplates[0];
  EXPECT_EQ(u.Cost, 100);
  EXPECT_EQ(u.CurrencyType, CurrencyType::Gold);
  EXPECT_FALSE(u.isPrestige);
  EXPECT_EQ(u.AffectedTower, c.towerTemplates[0]);

  ASSERT_EQ(c.mapTemplates.size(), 1u);
  EXPECT_EQ(c.mapTemplates[0]->name, "field");  // a map without a name takes its file's
  // No table named and none beside config.json: no generated upgrades, towers numbered in tray order.
  EXPECT_TRUE(c.GeneratedUpgrades.text.empty());
  // With one tower in the tray, number 0 stands for "bolt".
  EXPECT_EQ(c.GeneratedUpgrades.towersByIndex, c.towerTemplates);
}

// One broken fixture and the problem it must produce. The record and field must match exactly, the
// file by its ending and the message by a part, so a case can leave out the wording it doesn't
// care about.
struct BrokenCase {
  const char* folder;
  ContentStatus status;
  const char* file;  // the end of the file name the problem must carry
  const char* record;
  const char* field;
  const char* message;  // part of the message
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, IsRefusedWithAMessageNamingFileRecordAndField) {
  const BrokenCase& c = GetParam();
  const ContentResult result = LoadContent(kFixtures / c.folder);
  EXPECT_EQ(result.status, c.status) << Listed(result);
  // Content with a problem is refused whole; no partly filled config comes back.
  EXPECT_EQ(result.config, nullptr);
  // One matching problem is enough, so a fixture may cause further problems without failing its
  // case.
  bool found = false;
  for (const auto& p : result.problems) {
    // The ending alone would be the same for many fixtures; the folder name shows that the problem
    // came from this one. For cramped_nodes, a path holding that name and ending in
    // "maps/field.json" matches.
    const bool fileMatches = p.file.ends_with(c.file) && p.file.find(c.folder) != std::string::npos;
    found = found || (fileMatches && p.record == c.record && p.field == c.field &&
                      p.message.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "wanted " << c.file << ": " << c.record << ": field \"" << c.field << "\": ..." << c.message
                     << "...\ngot:" << Listed(result);
}

// Short names keep the table below to a line or two per case.
constexpr auto P = ContentStatus::Problems;
constexpr const char* kConfig = "config.json";
constexpr const char* kMap = "maps/field.json";
// A record is labelled by its list, its index and, once known, its quoted id. The duplicate_key
// case expects the bare "towerTemplates[0]".
constexpr const char* kBolt = "towerTemplates[0] \"bolt\"";
constexpr const char* kRoot = "GameConfigTemplate";
// A problem inside a map file names that file, yet its record is the map's place in the config's
// mapTemplates, followed by the map's name.
constexpr const char* kField = "mapTemplates[0] \"field\"";

// Each row needs a fixture folder of the same name, which also becomes the test's name; gtest
// allows only letters, digits and underscores there. Only an absent config.json counts as Missing;
// a file that is there but wrong gives Problems.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"missing_config", ContentStatus::Missing, kConfig, "", "", "file not found"},
        BrokenCase{"malformed_json", P, kConfig, "", "", "not valid JSON: at line 28, column 1"},
        BrokenCase{"wrong_type", P, kConfig, kBolt, "Range", "expected a number ≥ 0, found \"far\""},
        BrokenCase{"unknown_key", P, kConfig, kBolt, "Rnage", "unknown field (did you mean \"Range\"?)"},
        BrokenCase{"duplicate_key", P, kConfig, "towerTemplates[0]", "Range", "written twice"},
        BrokenCase{"negative_price", P, kConfig, kBolt, "InitialCost", "expected a number ≥ 0, found -5"},
        BrokenCase{"coefficient_one", P, kConfig, kBolt, "UpgradeCoefficient", "must not be 1"},
        BrokenCase{"no_additional_costs", P, kConfig, kBolt, "AdditionalCosts", "at least one price"},
        BrokenCase{"duplicate_id", P, kConfig, "towerTemplates[1] \"bolt\"", "UniqueID",
                   "already the UniqueID of towerTemplates[0]"},
        BrokenCase{"dangling_reference", P, kConfig, "upgradeTemplates[0] \"bolt_damage\"", "AffectedTower",
                   "no tower has the UniqueID \"blot\" (did you mean \"bolt\"?)"},
        BrokenCase{"unknown_enemy", P, kConfig, "enemyTemplates[1] \"brute\"", "EnemyTemplate",
                   "no enemy in \"enemies\" has the name \"brute\""},
        BrokenCase{"empty_phrases", P, kConfig, kRoot, "NotificationImpressiveText", "at least one phrase"},
        BrokenCase{"no_level_one_enemy", P, kConfig, kRoot, "enemyTemplates", "LevelIntroduced of 1 or less"},
        BrokenCase{"group_size", P, kConfig, "enemies[0] \"grunt\"", "maxAmount", "below minAmount (5)"},
        // Two thousand million goblins in a group once passed and then exhausted memory.
        BrokenCase{"huge_group", P, kConfig, "enemies[0] \"grunt\"", "minAmount", "from 1 to 1000, found 2000000000"},
        BrokenCase{"bad_enum", P, kConfig, "upgradeTemplates[0] \"bolt_damage\"", "UpgradeType",
                   "expected one of \"AllGold\", \"TowerDamage\""},
        BrokenCase{"bad_colour", P, kConfig, kRoot, "CurrencyBarColourReady", "each channel from 0 to 1"},
        BrokenCase{"missing_map_file", P, kConfig, kRoot, "mapTemplates[0]", "\"maps/feild.json\" does not exist"},
        BrokenCase{"no_maps", P, kConfig, kRoot, "mapTemplates", "at least one map"},
        BrokenCase{"one_waypoint_map", P, kMap, kField, "Waypoints", "has 1 waypoint(s); a path needs at least 2"},
        BrokenCase{"cramped_nodes", P, kMap, kField, "BuildNodesParent[2]", "from BuildNodesParent[0]"},
        BrokenCase{"node_on_path", P, kMap, kField, "BuildNodesParent[1]", "0.50 from the path's centre line"},
        BrokenCase{"bad_sound_field", P, "sounds.json", "soundEffects[1] \"sfx_purchase\" layers[1]", "gian",
                   "unknown field (did you mean \"gain\"?)"}),
    [](const auto& info) { return std::string(info.param.folder); });

// Creates the parent folders and overwrites a file already there. The temporary stream closes at
// the end of its statement, so the text is on disk before the next LoadContent reads it.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A designer fixing content one message at a time would go round in circles; every problem comes at once.
TEST(ContentLoaderTest, ReportsEveryProblemNotJustTheFirst) {
  testing_support::TempFolder folder;
  // A map without faults: a straight path of length 16 and one node 2 units from it. It adds
  // nothing to the list expected below.
  Write(folder.path() / "maps/a.json",
        R"({"visualTemplate": "m", "Waypoints": [[0,0,8],[0,0,-8]], "BuildNodesParent": [[2,0,0]]})");
  // Mistakes are spread over a tower, an enemy and the root, to show that a fault in one record
  // doesn't stop the others from being read.
  Write(folder.path() / "config.json", R"({
    "buildNode": "n", "startingGlod": 5,
    "towerTemplates": [{"UniqueID": "a", "TowerName": "A", "AdditionalCosts": [1], "TowerView": "v",
                        "TowerProjectileView": "p", "Range": "far"}],
    "enemies": [{"name": "e", "baseSpeed": -1}],
    "enemyTemplates": [{"EnemyTemplate": "e", "LevelIntroduced": 1}],
    "mapTemplates": ["maps/a.json"],
    "CurrencyIcons": [{"currencyType": "Gold", "currencyIcon": "g"}],
    "NotificationImpressiveText": []
  })");
  const ContentResult result = LoadContent(folder.path());
  EXPECT_EQ(result.status, ContentStatus::Problems);
  // Comparing the whole list fixes the number and order of the problems as well. The misspelt
  // startingGlod stands near the top of the JSON but is expected last, and CurrencyIcons is
  // expected twice.
  std::vector<std::string> fields;
  for (const auto& p : result.problems) fields.push_back(p.record + "/" + p.field);
  EXPECT_EQ(fields, (std::vector<std::string>{"towerTemplates[0] \"a\"/Range", "enemies[0] \"e\"/baseSpeed",
                                              "GameConfigTemplate/CurrencyIcons", "GameConfigTemplate/CurrencyIcons",
                                              "GameConfigTemplate/NotificationImpressiveText",
                                              "GameConfigTemplate/startingGlod"}))
      << Listed(result);
  // Relies on the order checked above, where the unknown key comes last.
  EXPECT_NE(result.problems.back().message.find("did you mean \"startingGold\"?"), std::string::npos);
  // The tower is counted although its Range is wrong and no config is returned.
  EXPECT_EQ(result.counts.towers, 1u);
}

// Valid JSON nested past the loader's limit is refused by name rather than taking the stack.
TEST(ContentLoaderTest, AFileNestedTooDeeplyIsRefusedNamingIt) {
  // 90000 arrays inside one another, far past the limit of 64 and balanced, so only the depth is
  // at fault and not the syntax.
  const std::string deep = std::string(90000, '[') + std::string(90000, ']');
  for (const std::string file : {"config.json", "maps/field.json", "templates/extra.json"}) {
    SCOPED_TRACE(file);
    // A fresh copy for each round, so only the file under test is nested too deeply.
    testing_support::TempFolder folder;
    fs::copy(kFixtures / "minimal", folder.path(), fs::copy_options::recursive);
    fs::create_directories(folder.path() / "templates");
    // Stands in when the fixture has no such file, so the edit below always finds an opening
    // brace.
    std::string text = "{}";
    if (fs::exists(folder.path() / file)) {
      std::ifstream in(folder.path() / file);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Puts the deep value first in the object. A colon in the old text means other members follow
    // and a comma is needed: "{}" becomes {"deep": [...]}, while {"a": 1} becomes {"deep":
    // [...],"a": 1}. The search runs before the insertion, so the new key's own colon doesn't
    // count.
    text.insert(text.find('{') + 1, "\"deep\": " + deep + (text.find(':') == std::string::npos ? "" : ","));
    Write(folder.path() / file, text);

    const ContentResult result = LoadContent(folder.path());
    EXPECT_FALSE(result.config);
    bool named = false;
    for (const auto& p : result.problems) {
      // Other problems may be reported too, but one must carry this exact message and the name of
      // the nested file.
      named |= p.file.ends_with(file) && p.message == "arrays and objects nest more than 64 deep";
    }
    EXPECT_TRUE(named) << Listed(result);
  }
}

TEST(ContentLoaderTest, AnUpgradeTableNamedButAbsentIsAProblemWhileAnUnnamedOneIsOptional) {
  testing_support::TempFolder folder;
  fs::copy(kFixtures / "minimal", folder.path(), fs::copy_options::recursive);
  std::ifstream in(folder.path() / "config.json");
  std::string config((std::istreambuf_iterator<char>(in)), {});
  in.close();

  // The config doesn't mention this table; lying beside config.json under this name is enough for
  // it to be picked up.
  Write(folder.path() / "upgrades.csv", "Bolt Damage I,500,2,0,Damage,gen_bolt_1\n");
  ContentResult result = LoadContent(folder.path());
  ASSERT_TRUE(result.config) << Listed(result);
  // The text is kept as written, final newline included.
  EXPECT_EQ(result.config->GeneratedUpgrades.text, "Bolt Damage I,500,2,0,Damage,gen_bolt_1\n");
  EXPECT_TRUE(result.config->GeneratedUpgrades.sourceName.ends_with("upgrades.csv"));

  // Inserted as the first member, with a trailing comma because the fixture's own members follow.
  // The upgrades.csv written above is still there, so this also shows that the loader doesn't fall
  // back to it when a named table is absent.
  config.insert(config.find('{') + 1, R"("GeneratedUpgrades": {"file": "table.csv", "towersByIndex": ["bolt"]},)");
  Write(folder.path() / "config.json", config);
  result = LoadContent(folder.path());
  // Exactly one problem: the "bolt" in towersByIndex still resolves, and only the file is at
  // fault.
  ASSERT_EQ(result.problems.size(), 1u) << Listed(result);
  EXPECT_EQ(result.problems[0].record, "GeneratedUpgrades");
  EXPECT_EQ(result.problems[0].field, "file");
  EXPECT_NE(result.problems[0].message.find("\"table.csv\" does not exist"), std::string::npos);
}

TEST(ContentLoaderTest, ContentFilesMustStayInsideTheContentFolder) {
  testing_support::TempFolder folder;
  // Copied one level down, so that a path starting with "../" still ends inside the temporary
  // folder.
  fs::copy(kFixtures / "minimal", folder.path() / "content", fs::copy_options::recursive);
  // The target really exists, so the refusal must come from where it lies and not from a missing
  // file.
  Write(folder.path() / "outside.json", "{}");
  std::ifstream in(folder.path() / "content/config.json");
  std::string config((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // 15 is the length of "maps/field.json". If the fixture stopped naming that file, find would
  // return npos and replace would throw.
  config.replace(config.find("maps/field.json"), 15, "../outside.json");
  Write(folder.path() / "content/config.json", config);

  const ContentResult result = LoadContent(folder.path() / "content");
  ASSERT_FALSE(result.problems.empty());
  EXPECT_EQ(result.problems[0].field, "mapTemplates[0]");
  EXPECT_NE(result.problems[0].message.find("inside the content folder"), std::string::npos);
}

TEST(ContentLoaderTest, AMissingFolderIsMissingContent) {
  const ContentResult result = LoadContent(kFixtures / "no such folder");
  EXPECT_EQ(result.status, ContentStatus::Missing);
  // One problem for the folder itself, with none following for the files that would have been in
  // it.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].ToString().find("content folder not found"), std::string::npos);
}

TEST(ContentFolderTest, AnExplicitFolderWinsOverTheDefault) {
  // The given path comes back unchanged.
  EXPECT_EQ(ChooseContentFolder("some/where"), fs::path("some/where"));
  EXPECT_EQ(ChooseContentFolder(""), DefaultContentFolder());
}

TEST(ContentFolderTest, ADevelopmentBuildFindsTheSourceData) {
  const auto candidates = ContentFolderCandidates();
  // At least two entries, so that front and back below are different candidates.
  ASSERT_GE(candidates.size(), 2u);
  // The order matters: the source data comes first and is what the default resolves to here, ahead
  // of the folder named "data" at the end.
  EXPECT_EQ(candidates.front(), kGameData);
  EXPECT_EQ(candidates.back().filename(), "data");
  EXPECT_EQ(DefaultContentFolder(), kGameData);
}

}  // namespace
}  // namespace bastivor::app
