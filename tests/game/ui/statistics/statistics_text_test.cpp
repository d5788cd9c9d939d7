/*
 * Checks the wording of the statistics page without building any interface. Duration and Date are
 * tried alone on edge values, then Lines and WorldLines run over one filled profile. Captions,
 * values and their order are all fixed here, so rewording or moving a line means changing the
 * expected list too.
 */
#include "game/ui/statistics/statistics_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/player_profile.h"

namespace bastivor {
namespace {

TEST(StatisticsTextTest, TimePlayedShowsItsTwoLargestWholeUnits) {
  // Units are cut off, not rounded: 59.99 s is still less than a minute and 3599 s is 59 min. A
  // second unit of zero is dropped, so 3600 s reads 1 h. For 1e12 s the days come to 11,574,074
  // with 6,400 s over, which is 1 h, and the day count shortens to 11.57M.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "less than a minute"},
      {-5, "less than a minute"},
      {59.99, "less than a minute"},
      {60, "1 min"},
      {12 * 60 + 59, "12 min"},
      {3599, "59 min"},
      {3600, "1 h"},
      {3600 + 60, "1 h 1 min"},
      {23 * 3600 + 59 * 60 + 59, "23 h 59 min"},
      {86400, "1 d"},
      {86400 + 59 * 60, "1 d"},  // minutes do not show beside days
      {3 * 86400 + 4 * 3600 + 30 * 60, "3 d 4 h"},
      {999 * 86400 + 23 * 3600, "999 d 23 h"},
      {1e12, "11.57M d 1 h"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StatisticsText::Duration(seconds), text) << seconds;
}

TEST(StatisticsTextTest, TheFirstPlayIsItsUtcDate) {
  EXPECT_EQ(StatisticsText::Date("2026-12-26T23:59:59Z"), "2026-12-26");
  EXPECT_EQ(StatisticsText::Date("2026-01-02T00:00:00Z"), "2026-01-02");
  // The month comes first in this form. Text in neither form, or none at all, gives "unknown"
  // rather than an error.
  EXPECT_EQ(StatisticsText::Date("12/22/2026 6:48:09 PM"), "2026-12-22") << "the older stamp form";
  EXPECT_EQ(StatisticsText::Date("soon"), "unknown");
  EXPECT_EQ(StatisticsText::Date(""), "unknown");
}

TEST(StatisticsTextTest, TheLinesShowTheProfilesFigures) {
  PlayerProfile p;
  p.creationTime = "2026-11-02T09:15:00Z";
  // The best rate line is expected to show bestGoldRate, cut to 45,678, so this 10 must not turn
  // up in it.
  p.bestGPS = 10;
  p.Gold.AddCurrency(5e6);
  LifetimeStats& s = p.lifetimeStats;
  s.secondsPlayed = 7500;
  s.enemiesKilled = 1234567;
  s.enemiesEscaped = 12;
  s.towersPlaced = 30;
  s.levelsBought = 999;
  s.goldEarnedPastWorlds = 2e9;
  s.offlineGold = 1500;
  s.freePrestiges = 3;
  s.keepWorldPrestiges = 1;
  s.bestGoldRate = 45678.9;
  s.bestStages = {{1, 212}, {2, 41}, {999'999'901, 1'234'567}};
  // Gathered into pairs so that one comparison covers captions, values and order.
  std::vector<std::pair<std::string, std::string>> shown;
  for (const auto& line : StatisticsText::Lines(p)) shown.emplace_back(line.caption, line.value);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                       {"Time played", "2 h 5 min"},
                       {"First played (UTC)", "2026-11-02"},
                       {"Enemies defeated", "1.23M"},
                       {"Enemies escaped", "12"},
                       {"Towers placed", "30"},
                       {"Tower levels bought", "999"},
                       {"Gold earned", "2.00B"},
                       {"Gold earned while away", "1,500"},
                       {"Best gold per second", "45,678"},
                       {"Prestiges, new world", "3"},
                       {"Prestiges, world kept", "1"},
                   }));
  const auto worlds = StatisticsText::WorldLines(p);
  ASSERT_EQ(worlds.size(), 3u);
  EXPECT_EQ(worlds[0].caption, "World 1");
  EXPECT_EQ(worlds[0].value, "stage 212");
  EXPECT_EQ(worlds[1].name, "World2");
  // Neighbouring worlds stay apart: their numbers are never shortened.
  EXPECT_EQ(worlds[2].caption, "World 999,999,901");
  // Stages are written whole too, while 1,234,567 enemies shorten to 1.23M above.
  EXPECT_EQ(worlds[2].value, "stage 1,234,567");
}

}  // namespace
}  // namespace bastivor
