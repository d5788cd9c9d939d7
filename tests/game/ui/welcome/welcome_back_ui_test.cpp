/*
 * Covers the greeting after an absence in two layers. The text tests feed a hand-filled payout to
 * the formatter and compare whole strings. The interface tests leave the game, move the wall
 * clock, come back by a new start or by regained focus, and then read both the log and the dialog.
 * Log order matters too, since the payout line has to precede the greeting.
 */
#include "game/ui/welcome/welcome_back_ui.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "game/rewards/reward_controller.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/welcome/welcome_back_builder.h"
#include "game/ui/welcome/welcome_back_text.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;

// Seconds are cut off, not rounded, so 59.9 s is still 0 min, and units that are zero are left
// out, as in 2 days 5 min. Negative and non-finite absences read as 0 min instead of reaching the
// integer arithmetic.
TEST(WelcomeBackTextTest, WritesTheAbsenceInDaysHoursAndMinutes) {
  struct Case {
    double seconds;
    std::string text;
  };
  const std::vector<Case> cases{
      {0, "0 min"},
      {59.9, "0 min"},
      {60, "1 min"},
      {3 * 3600, "3 h"},
      {3 * 3600 + 5 * 60 + 59, "3 h 5 min"},
      {86400, "1 day"},  // the whole day is kept, where the boost bar's timer drops it
      {2 * 86400 + 3 * 3600 + 5 * 60, "2 days 3 h 5 min"},
      {2 * 86400 + 5 * 60, "2 days 5 min"},
      {86400 - 1, "23 h 59 min"},
      {-300, "0 min"},
      {std::nan(""), "0 min"},
      {INFINITY, "0 min"},
  };
  for (const Case& c : cases) EXPECT_EQ(WelcomeBackText::Duration(c.seconds), c.text) << c.seconds;
  // A damaged stamp's huge absence still reads as days, without overflowing.
  EXPECT_EQ(WelcomeBackText::Duration(1e300), "694444444 days 10 h 40 min");
}

TEST(WelcomeBackTextTest, TellsHowTheGoldWasMade) {
  CatchUpPayout payout;
  payout.secondsAway = 2 * 3600;
  // Boosted seconds count twice, so 7,200 s away with 1,800 s boosted pay as 9,000 s: 9,000 * 5 *
  // 1.5 = 67,500. The boost's own share is 1,800 * 5 * 1.5 = 13,500.
  payout.gold = 1.5 * 5 * (7200 + 1800);
  payout.goldPerSecond = 5;
  payout.boostedSeconds = 1800;
  payout.goldMultiplier = 1.5;
  EXPECT_EQ(WelcomeBackText::Summary(payout), "You were away 2 h.\n+67,500 gold");
  EXPECT_EQ(WelcomeBackText::Breakdown(payout),
            "Best rate 5.00 gold/s\n2x boost on 30 min (+13,500)\nResearch x1.5 gold");
  EXPECT_EQ(WelcomeBackText::LogLine(payout),
            "Welcome back! Away 2 h and paid 67,500 gold (best rate 5.00 gold/s, 2x boost on 30 min (+13,500), "
            "research x1.5)");

  payout.boostedSeconds = 0;
  EXPECT_EQ(WelcomeBackText::Breakdown(payout), "Best rate 5.00 gold/s\nNo 2x boost running\nResearch x1.5 gold");
  // Under a minute the boost is given in seconds, as 0 min would say nothing. Its share is 42 * 5
  // * 1.5 = 315, worked out from the rate and multiplier, since payout.gold has not changed.
  payout.boostedSeconds = 42;
  EXPECT_NE(WelcomeBackText::Breakdown(payout).find("2x boost on 42 s (+315)"), std::string::npos);
}

class WelcomeBackUITest : public testing_hud::HudTest {
 protected:
  // Leaves the game as a player would, with this rate and boost, and starts it again `away` later
  // with the interface built beside it.
  void ComeBackAfter(std::chrono::seconds away, double bestGPS, float boost) {
    Boot();
    SkipTutorial();
    // Rate and boost are set before the quit because the next start pays from what was kept. The
    // clock has to move after the quit and before the second Boot, as the absence is the time
    // between them.
    Spawner().bestGPS = bestGPS;
    GameMain::RewardController->boostTimeRemaining = boost;
    game->OnApplicationQuit();
    game.reset();
    engine::Timers::CancelAll();
    engine::WallClock::Advance(away);
    // Cleared here so that the log searches see only lines of the second start.
    log.Clear();
    NewInterface();
    Boot();
    canvas = InterfaceScene::Build(*ui);
    Step();
  }
  bool DialogShown() const {
    engine::SceneObject* d = Find(WelcomeBackBuilder::kDialog);
    return d && d->activeInHierarchy();
  }
  std::string Text(const std::string& name) const {
    engine::SceneObject* d = Find(WelcomeBackBuilder::kDialog);
    // A missing dialog, object or text component yields an empty string, so the comparison fails
    // with a message instead of dereferencing null.
    engine::SceneObject* o = d ? d->FindDescendant(name) : nullptr;
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Index of the first log line that starts with `start`, or -1.
  int LineStarting(const std::string& start) const {
    const auto& lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (lines[i].text.rfind(start, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(WelcomeBackUITest, AReturnAfterThreeHoursIsGreetedWithTheGoldAndHowItWasMade) {
  ComeBackAfter(3h, 10, 1000);
  // 1,000 s doubled and 9,800 s single at 10 gold per second.
  const int paid = LineStarting("Catch up seconds: 10800 for 118000 gold");
  const int greeted = LineStarting("Welcome back");
  ASSERT_GE(paid, 0);
  ASSERT_GT(greeted, paid) << "the payout keeps its own line, first";
  EXPECT_EQ(log.Lines()[greeted].text,
            "Welcome back! Away 3 h and paid 118,000 gold (best rate 10 gold/s, 2x boost on 16 min (+10,000), "
            "research x1)");
  EXPECT_EQ(log.Lines()[greeted].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Count("Welcome back"), 1u);

  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  EXPECT_EQ(Text("Title"), "Welcome back!");
  EXPECT_EQ(Text("Message"), "You were away 3 h.\n+118,000 gold");
  EXPECT_EQ(Text("Breakdown"), "Best rate 10 gold/s\n2x boost on 16 min (+10,000)\nResearch x1 gold");

  TapUnder(WelcomeBackBuilder::kDialog, "CloseButton");
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(PopupDialogUI::dialogShown);
}

TEST_F(WelcomeBackUITest, UnderAMinuteOrWithoutGoldNothingIsShown) {
  // 45 s at 10 gold per second are paid in full, 450 gold; only the greeting is held back.
  ComeBackAfter(45s, 10, 0);
  EXPECT_GE(LineStarting("Catch up seconds: 45 for 450 gold"), 0);
  EXPECT_EQ(LineStarting("Welcome back"), -1);
  EXPECT_FALSE(DialogShown());

  // A long absence that paid nothing (no rate yet) is not greeted either.
  DropInterface();
  game.reset();
  ComeBackAfter(2h, 0, 0);
  EXPECT_EQ(LineStarting("Welcome back"), -1);
  EXPECT_FALSE(DialogShown());
}

TEST_F(WelcomeBackUITest, RegainedFocusAfterTwoHoursIsGreeted) {
  ComeBackAfter(30s, 4, 0);
  ASSERT_FALSE(DialogShown());
  StepFor(1.5);  // past the start-up focus buffer
  game->OnApplicationFocus(false);
  // 2 h 5 min are 7,500 s, and at the rate of 4 with no boost that gives the 30,000 gold expected
  // below.
  engine::WallClock::Advance(2h + 5min);
  log.Clear();
  game->OnApplicationFocus(true);
  EXPECT_GE(LineStarting("Welcome back! Away 2 h 5 min and paid 30,000 gold"), 0);
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(Text("Message"), "You were away 2 h 5 min.\n+30,000 gold");
}

}  // namespace
}  // namespace bastivor
