// The game program's --autoplay, run headless in a temporary folder: the demo places a tower and buys
// levels for it by itself, and the save file shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.h"

namespace {

// 1500 frames of 0.05 s make 75 s of game time, which must be enough for the demo to place a tower
// and pay for at least one level.
TEST(AutoplayProgramTest, ADemoRunPlacesAndUpgradesTowersByItself) {
  // The data folder lies in a temporary folder, so no earlier save can supply the towers.
  testing_support::TempFolder tmp;
  const std::string data = (tmp.path() / "data").string();
  const std::string command = std::string("\"") + BASTIVOR_GAME_PATH + "\" --headless --autoplay --frames 1500" +
                              " --fixed-dt 0.05 --data-dir \"" + data + "\" --content \"" + BASTIVOR_SOURCE_DATA_DIR +
                              "\" > \"" + (tmp.path() / "out.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(tmp.path() / "data" / "gamesave.json");
  // With exceptions off, a missing or broken save parses to a discarded value, which the is_object
  // check turns into a plain failure.
  const auto save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(save.is_object());
  ASSERT_FALSE(save["TowerProfiles"].empty());
  int highest = 0;
  for (const auto& tower : save["TowerProfiles"]) highest = std::max(highest, tower["level"].get<int>());
  EXPECT_GT(highest, 1);
}

// The counterpart: 300 frames, or 15 s, without the flag must leave the list empty, which ties the
// towers of the first test to autoplay.
TEST(AutoplayProgramTest, WithoutTheFlagNothingIsPlaced) {
  testing_support::TempFolder tmp;
  const std::string data = (tmp.path() / "data").string();
  const std::string command = std::string("\"") + BASTIVOR_GAME_PATH + "\" --headless --frames 300 --fixed-dt 0.05" +
                              " --data-dir \"" + data + "\" --content \"" + BASTIVOR_SOURCE_DATA_DIR + "\" > \"" +
                              (tmp.path() / "out.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(tmp.path() / "data" / "gamesave.json");
  const auto save = nlohmann::json::parse(in, nullptr, false);
  // The save must exist even when nothing was placed, or an empty list would prove nothing.
  ASSERT_TRUE(save.is_object());
  EXPECT_TRUE(save["TowerProfiles"].empty());
}

}  // namespace
