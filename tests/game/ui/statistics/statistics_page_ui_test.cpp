/*
 * Drives the statistics page from the options panel that holds it: opening, refreshing, gaining
 * rows and closing. Each test builds the panel first, edits the profile's lifetime figures
 * directly, steps the interface and reads the rows back by object name. The page reads the live
 * profile, so a change made while it is open shows at its next refresh.
 */
#include "game/ui/statistics/statistics_page_ui.h"

#include <string>

#include "engine/ui/text.h"
#include "game/persistence/player_profile.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/screens_fixture.h"

namespace bastivor {
namespace {

class StatisticsPageUITest : public testing_screens::ScreensTest {
 protected:
  // Has to come first in each test: `panel` is null until the interface has booted and its content
  // holds the options node.
  void OpenOptions() {
    BootInterface();
    panel = Node(*content, "OptionsPanel");
    BuildOptionsPanel(*panel);
    Step();
  }
  // The button sits at the foot of the options list, below the fold of a small screen.
  void PressStatistics() { Widget<engine::Button>("StatisticsButton")->onClick.Raise(); }
  // Rows name their children alike, so the row's name in the path decides which label is read.
  std::string Value(const std::string& row) { return Widget<engine::Text>(row + "/Value")->text(); }
  std::string Caption(const std::string& row) { return Widget<engine::Text>(row + "/Caption")->text(); }
  LifetimeStats& Stats() { return Profile().lifetimeStats; }

  engine::SceneObject* panel = nullptr;
};

TEST_F(StatisticsPageUITest, TheButtonOpensThePageWithTheProfilesFiguresAndBackClosesIt) {
  OpenOptions();
  Stats().enemiesKilled = 321;
  Stats().secondsPlayed = 3 * 86400 + 4 * 3600;
  Profile().creationTime = "2026-11-02T09:15:00Z";
  EXPECT_FALSE(Shown("StatisticsPage"));
  PressStatistics();
  Step();
  ASSERT_TRUE(Shown("StatisticsPage"));
  EXPECT_EQ(Value("EnemiesKilledRow"), "321");
  EXPECT_EQ(Value("TimePlayedRow"), "3 d 4 h");
  EXPECT_EQ(Value("FirstPlayedRow"), "2026-11-02");
  EXPECT_EQ(Caption("KeepWorldPrestigesRow"), "Prestiges, world kept");

  TapOn("StatisticsBackButton");
  Step();
  EXPECT_FALSE(Shown("StatisticsPage"));
  EXPECT_TRUE(Shown("StatisticsButton"));
}

TEST_F(StatisticsPageUITest, WhileOpenTheFiguresFollowPlayAndEachNewWorldGetsARow) {
  OpenOptions();
  PressStatistics();
  Step();
  EXPECT_EQ(Find("WorldRow0"), nullptr) << "no world has started a stage yet";
  Stats().enemiesKilled = 5;
  Stats().ReachStage(1, 14);
  StepFor(0.5);
  EXPECT_EQ(Value("EnemiesKilledRow"), "0") << "refreshed once a second, not every frame";
  // 0.5 s and 0.6 s make 1.1 s, just past the one second refresh, which brings both the new count
  // and the new world's row.
  StepFor(0.6);
  EXPECT_EQ(Value("EnemiesKilledRow"), "5");
  EXPECT_EQ(Caption("WorldRow0"), "World 1");
  EXPECT_EQ(Value("WorldRow0"), "stage 14");

  Stats().ReachStage(2, 3);
  StepFor(1.1);
  EXPECT_EQ(Caption("WorldRow1"), "World 2");
  EXPECT_EQ(Value("WorldRow1"), "stage 3");
  EXPECT_EQ(Value("WorldRow0"), "stage 14");
}

TEST_F(StatisticsPageUITest, LeavingTheOptionsClosesThePage) {
  OpenOptions();
  PressStatistics();
  Step();
  ASSERT_TRUE(Shown("StatisticsPage"));
  // Hides the page through its parent instead of the back button. When the panel shows again, the
  // options list must be back and not the page.
  panel->SetActive(false);  // another tab opened
  Step();
  panel->SetActive(true);
  Step();
  EXPECT_FALSE(Shown("StatisticsPage"));
  EXPECT_TRUE(Shown("StatisticsButton"));
}

}  // namespace
}  // namespace bastivor
