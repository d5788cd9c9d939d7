// The game program's --autoplay, run headless in a temporary folder: from a fresh profile the demo
// places a tower and buys levels for it; from a save late in a world it claims the stage rewards,
// prestiges through the prestige panel and watches the desktop ad service's videos to their end; with
// a seed, two runs are the same run. The save file and the analytics file show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// Runs the game headless on `data`; the exit status.
int RunGame(const testing_support::TempFolder& tmp, const std::string& flags) {
  const std::string data = (tmp.path() / "data").string();
  const std::string command = std::string("\"") + BASTIVOR_GAME_PATH + "\" --headless " + flags + " --data-dir \"" +
                              data + "\" --content \"" + BASTIVOR_SOURCE_DATA_DIR + "\" > \"" +
                              (tmp.path() / "out.txt").string() + "\" 2>&1";
  return std::system(command.c_str());
}

nlohmann::json ReadSave(const testing_support::TempFolder& tmp) {
  std::ifstream in(tmp.path() / "data" / "gamesave.json");
  return nlohmann::json::parse(in, nullptr, false);
}

// Each analytics event by name, its parameters in the order they came.
std::map<std::string, std::vector<nlohmann::json>> ReadEvents(const testing_support::TempFolder& tmp) {
  std::map<std::string, std::vector<nlohmann::json>> events;
  std::ifstream in(tmp.path() / "data" / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object()) events[event.value("event", "")].push_back(event["params"]);
  }
  return events;
}

TEST(AutoplayProgramTest, ADemoRunPlacesAndUpgradesTowersByItself) {
  testing_support::TempFolder tmp;
  ASSERT_EQ(RunGame(tmp, "--autoplay --frames 1500 --fixed-dt 0.05"), 0);
  const auto save = ReadSave(tmp);
  ASSERT_TRUE(save.is_object());
  ASSERT_FALSE(save["TowerProfiles"].empty());
  int highest = 0;
  for (const auto& tower : save["TowerProfiles"]) highest = std::max(highest, tower["level"].get<int>());
  EXPECT_GT(highest, 1);
}

TEST(AutoplayProgramTest, FromALateSaveTheDemoClaimsRewardsPrestigesAndWatchesVideos) {
  testing_support::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "data");
  // Past the prestige minimum, stage 35 reached, nothing claimed, the hints already seen.
  std::ofstream(tmp.path() / "data" / "gamesave.json") << R"({
    "DataVersion": 2,
    "Gold": {"amount": 5000000.0, "totalGained": 120000000.0},
    "Premium": {"amount": 100.0, "totalGained": 100.0},
    "currentLevel": 12,
    "maximumLevel": 35,
    "tutorialSteps": ["DragTower", "DefeatMonsters", "UpgradeTowers", "Rating"]
  })";
  // 200 s: the prestige comes first, the gold bonus at most 150 s after it.
  ASSERT_EQ(RunGame(tmp, "--autoplay --frames 4000 --fixed-dt 0.05"), 0);

  const auto save = ReadSave(tmp);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["maxRewardedLevel"], 30);
  EXPECT_EQ(save["Prestige"]["amount"], 1.0);

  auto events = ReadEvents(tmp);
  std::vector<std::string> stages;
  for (const auto& params : events["Stage Gems Claimed"]) stages.push_back(params.value("Stage", ""));
  EXPECT_EQ(stages, (std::vector<std::string>{"10", "20", "30"}));
  ASSERT_EQ(events["Prestige"].size(), 1u);
  // Either kind, as the demo's seed decides: keeping the world costs 30 premium and says so.
  const bool keptWorld = !events["Keep World Prestige"].empty();
  EXPECT_EQ(save["currentWorld"], keptWorld ? 1 : 2);
  EXPECT_EQ(save["Premium"]["amount"], 100.0 + 3 * 50 - (keptWorld ? 30 : 0));
  // The desktop service's videos, watched to the end: each paid.
  EXPECT_EQ(events["Rewarded Add Boost"].size(), 1u);
  EXPECT_GE(events["Rewarded Gold Bonus"].size(), 1u);
  EXPECT_FALSE(events["Global Upgrades"].empty());
}

// The save without its time stamps, which follow the machine's clock.
nlohmann::json Timeless(nlohmann::json save) {
  save.erase("lastLoginTime");
  save.erase("creationTime");
  return save;
}

// Each analytics event and its parameters, in order, without the time it was sent.
std::vector<nlohmann::json> EventLine(const testing_support::TempFolder& tmp) {
  std::vector<nlohmann::json> events;
  std::ifstream in(tmp.path() / "data" / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object()) event.erase("time");
    events.push_back(event);
  }
  return events;
}

TEST(AutoplayProgramTest, TheSameSeedFlagsAndSaveGiveTheSameRun) {
  // A minute of the demo: towers placed and upgraded, the hints read and closed, each by the seed.
  const std::string flags = "--autoplay --seed 7 --fixed-dt 0.0166667 --frames 3600";
  testing_support::TempFolder first, second;
  ASSERT_EQ(RunGame(first, flags), 0);
  ASSERT_EQ(RunGame(second, flags), 0);
  const auto a = ReadSave(first), b = ReadSave(second);
  ASSERT_TRUE(a.is_object());
  ASSERT_FALSE(a["TowerProfiles"].empty()) << "the demo placed nothing; the comparison would be empty";
  EXPECT_EQ(Timeless(a), Timeless(b));
  const auto events = EventLine(first);
  EXPECT_GT(events.size(), 3u);
  EXPECT_EQ(events, EventLine(second));
}

TEST(AutoplayProgramTest, WithoutTheFlagNothingIsPlaced) {
  testing_support::TempFolder tmp;
  ASSERT_EQ(RunGame(tmp, "--frames 300 --fixed-dt 0.05"), 0);
  const auto save = ReadSave(tmp);
  ASSERT_TRUE(save.is_object());
  EXPECT_TRUE(save["TowerProfiles"].empty());
}

}  // namespace
