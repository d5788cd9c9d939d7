#include "game/ui/hud/stage_display_ui.h"

#include <vector>

#include "engine/ui/toggle.h"
#include "game/battle/enemy.h"
#include "game/battle/spawn_manager.h"
#include "game/ui/hud_fixture.h"

namespace bastivor {
namespace {

class StageDisplayUITest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
    display = Widget<StageDisplayUI>(InterfaceScene::kStageDisplay);
    ASSERT_NE(display, nullptr);
    bar = Widget<engine::UiImage>("StageProgress");
  }
  // Gives the player a highest stage and puts them on a stage, the way the stage controller would.
  void Reach(std::int64_t current, std::int64_t highest) {
    Spawner().maximumLevel = highest;
    Profile().maximumLevel = highest;
    Spawner().currentLevel = current;
    SpawnManager::OnChangeStage.Raise(current, highest);
  }
  // Stage changes restart the stage only once the battle runs, which the first tower starts.
  void StartBattle() { Place(tower, 1); }
  // Pulses come from the frames while the button is held, so a tap holds for one frame.
  void ClickOn(const char* name) {
    PressOn(name);
    Step();
    ReleaseOn(name);
  }
  const std::string& StageText() { return Widget<engine::Text>("StageText")->text(); }
  bool Shown(const char* name) { return Find(name)->activeSelf(); }

  StageDisplayUI* display = nullptr;
  engine::UiImage* bar = nullptr;
};

TEST_F(StageDisplayUITest, StartsFromTheProfileWithAnEmptyBar) {
  EXPECT_EQ(StageText(), "1 / 1");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
  EXPECT_FALSE(Shown("PrevButton"));
  EXPECT_FALSE(Shown("NextButton"));
  EXPECT_TRUE(Widget<engine::Toggle>("AutoToggle")->isOn());
}

TEST_F(StageDisplayUITest, ShowsTheStagesAndHidesEachButtonAtItsEnd) {
  struct Case {
    std::int64_t current, highest;
    const char* text;
    bool prev, next;
  };
  const std::vector<Case> cases{
      {1, 1, "1 / 1", false, false}, {1, 5, "1 / 5", false, true},    {5, 5, "5 / 5", true, false},
      {3, 5, "3 / 5", true, true},   {12, 40, "12 / 40", true, true}, {1000, 1000, "1000 / 1000", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reach(c.current, c.highest);
    EXPECT_EQ(StageText(), c.text);
    EXPECT_EQ(Shown("PrevButton"), c.prev);
    EXPECT_EQ(Shown("NextButton"), c.next);
  }
}

TEST_F(StageDisplayUITest, ClicksOnTheArrowsMoveOneStage) {
  StartBattle();
  Reach(3, 5);
  ClickOn("NextButton");
  EXPECT_EQ(Spawner().currentLevel, 4);
  EXPECT_EQ(StageText(), "4 / 5");
  ClickOn("PrevButton");
  ClickOn("PrevButton");
  EXPECT_EQ(Spawner().currentLevel, 2);
  EXPECT_EQ(StageText(), "2 / 5");
}

TEST_F(StageDisplayUITest, HoldingNextPulsesFasterThenJumpsElevenUntilItHidesAtTheTop) {
  StartBattle();
  Reach(1, 100);
  // One entry per pulse: a long-hold pulse moves twice (one and ten) at the same moment.
  std::vector<std::pair<double, std::int64_t>> changes;  // time after the press, stage after the pulse
  const double pressed = engine::Time::timeAsDouble();
  auto heard = SpawnManager::OnChangeStage.Subscribe([&](std::int64_t current, std::int64_t) {
    const double at = engine::Time::timeAsDouble() - pressed;
    if (!changes.empty() && changes.back().first == at) {
      changes.back().second = current;
    } else {
      changes.emplace_back(at, current);
    }
  });
  PressOn("NextButton");
  const double dt = 1.0 / 120;
  for (int i = 0; i < 120 * 4 && Shown("NextButton"); ++i) Step(dt);
  ASSERT_GE(changes.size(), 6u);
  const std::vector<std::pair<double, std::int64_t>> first{{0.0, 2}, {0.5, 3}, {0.75, 4}, {0.875, 5}, {0.975, 6}};
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_NEAR(changes[k].first, first[k].first, dt + 1e-6) << k;
    EXPECT_EQ(changes[k].second, first[k].second) << k;
  }
  // Every 0.1 s after that, one stage at a time until 2 s; from then on eleven per pulse.
  std::int64_t previous = first.back().second;
  int longPulses = 0;
  for (std::size_t k = first.size(); k < changes.size(); ++k) {
    const double at = changes[k].first;
    EXPECT_NEAR(at - changes[k - 1].first, 0.1, dt + 1e-6) << "at " << at;
    if (changes[k].second == 100) break;  // the last jump is cut at the highest stage
    const bool longHold = at >= 2.0 - 1e-6;
    longPulses += longHold ? 1 : 0;
    EXPECT_EQ(changes[k].second - previous, longHold ? 11 : 1) << "at " << at;
    previous = changes[k].second;
  }
  EXPECT_GT(longPulses, 3);
  EXPECT_EQ(changes.back().second, 100);
  EXPECT_FALSE(Shown("NextButton"));  // hidden at the top, which ended the hold
  EXPECT_FALSE(Widget<RepeatingButtonUI>("NextButton")->isPressed());
}

TEST_F(StageDisplayUITest, ALongHoldOnPrevGoesDownElevenAndStopsAtStageOne) {
  StartBattle();
  Reach(60, 60);
  PressOn("PrevButton");
  StepFor(2.05);
  const std::int64_t at2s = Spawner().currentLevel;
  Step(0.1);
  EXPECT_EQ(Spawner().currentLevel, at2s - 11);
  StepFor(2.0);
  EXPECT_EQ(Spawner().currentLevel, 1);
  EXPECT_FALSE(Shown("PrevButton"));
  ReleaseOn("StageInfo");
}

TEST_F(StageDisplayUITest, TheToggleSetsAutoAdvanceAndFollowsItAtEveryStageChange) {
  Reach(2, 5);
  TapOn("AutoToggle");
  EXPECT_FALSE(SpawnManager::autoAdvance);
  EXPECT_FALSE(Widget<engine::Toggle>("AutoToggle")->isOn());
  SpawnManager::autoAdvance = true;  // set elsewhere
  Reach(3, 5);
  EXPECT_TRUE(Widget<engine::Toggle>("AutoToggle")->isOn());
  EXPECT_TRUE(SpawnManager::autoAdvance);
}

TEST_F(StageDisplayUITest, TheBarFillsWithTheRemovedShareAndEmptiesAfterAWaitAtANewStage) {
  SpawnManager::OnUpdateEnemyCount.Raise(6, 8, false);  // two of eight removed
  Step(0.05);
  EXPECT_GT(bar->fillAmount(), 0.f);
  EXPECT_LT(bar->fillAmount(), 0.25f);
  StepFor(0.1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  SpawnManager::OnUpdateEnemyCount.Raise(0, 8, false);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);

  SpawnManager::OnUpdateEnemyCount.Raise(10, 10, true);  // a new stage: waits 0.2 s first
  StepFor(0.15);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
}

TEST_F(StageDisplayUITest, AnEscapeTurnsTheBarToTheFailColourUntilTheNextStage) {
  EXPECT_EQ(bar->color, display->successColor);
  Enemy escaped;
  SpawnManager::OnEnemyEscaped.Raise(escaped);
  EXPECT_EQ(bar->color, display->failColor);
  Reach(1, 2);
  EXPECT_EQ(bar->color, display->successColor);
}

TEST_F(StageDisplayUITest, FollowsARealStageAndAnEscapeInBattle) {
  tower->BaseDamage = 0;  // nothing dies: every enemy walks through
  Place(tower, 1);
  bool sawFail = false;
  for (int i = 0; i < 60 * 40 && !sawFail; ++i) {
    Step();
    sawFail = bar->color == display->failColor;
  }
  EXPECT_TRUE(sawFail);
  EXPECT_GT(bar->fillAmount(), 0.f);
}

}  // namespace
}  // namespace bastivor
