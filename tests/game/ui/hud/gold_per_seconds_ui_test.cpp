#include "game/ui/hud/gold_per_seconds_ui.h"

#include <vector>

#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"
#include "game/ui/hud_fixture.h"

namespace bastivor {
namespace {

class GoldPerSecondsUITest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
    banner = Widget<GoldPerSecondsUI>(InterfaceScene::kBanner);
    ASSERT_NE(banner, nullptr);
    rect = Widget<engine::RectTransform>(InterfaceScene::kBanner);
  }
  float X() const { return rect->anchoredPosition.x; }
  bool OnScreen() { return RectOf(InterfaceScene::kBanner).x >= 0.f; }

  GoldPerSecondsUI* banner = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST_F(GoldPerSecondsUITest, RestsOutOfViewUntilAStageEnds) {
  EXPECT_FALSE(OnScreen());
  EXPECT_FLOAT_EQ(X(), banner->restX());
  StepFor(1.0);
  EXPECT_FLOAT_EQ(X(), banner->restX());
}

TEST_F(GoldPerSecondsUITest, WritesTheResultAndTheRate) {
  struct Case {
    double gps;
    std::int64_t stage;
    bool success;
    std::string header;
    std::string line;
  };
  const std::vector<Case> cases{
      {7.456, 12, true, "Stage 12 Complete!", "7.46 gold per second"},
      {0.0, 1, true, "Stage 1 Complete!", "0.00 gold per second"},
      {9.999, 3, true, "Stage 3 Complete!", "10.00 gold per second"},  // below 10: still two decimals
      {1234.0, 40, true, "Stage 40 Complete!", CalcUtils::FormatNumber(1234.0, false) + " gold per second"},
      {12.0, 9, false, "Stage 9 Over", CalcUtils::FormatNumber(12.0, false) + " gold per second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    SpawnManager::OnCompletedStage.Raise(c.gps, c.stage, c.success);
    EXPECT_EQ(Widget<engine::Text>("BannerHeader")->text(), c.header);
    EXPECT_EQ(Widget<engine::Text>("BannerText")->text(), c.line);
  }
}

TEST_F(GoldPerSecondsUITest, SlidesInHoldsAndSlidesBackToItsRest) {
  const float rest = banner->restX();
  SpawnManager::OnCompletedStage.Raise(20.0, 2, true);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
  EXPECT_TRUE(OnScreen());
  StepFor(4.6);  // 4.9 s after the result: still held
  EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
  StepFor(0.4);  // 5.3 s: out again
  EXPECT_FLOAT_EQ(X(), rest);
  EXPECT_FALSE(OnScreen());
}

TEST_F(GoldPerSecondsUITest, ANewResultStartsAgainFromTheRestPosition) {
  const float rest = banner->restX();
  // Results arriving mid-slide and mid-hold, and one during the slide out.
  for (double gap : {0.1, 3.0, 5.1}) {
    SCOPED_TRACE(gap);
    SpawnManager::OnCompletedStage.Raise(20.0, 2, true);
    StepFor(gap);
    SpawnManager::OnCompletedStage.Raise(30.0, 3, true);
    EXPECT_FLOAT_EQ(X(), rest);  // the earlier slides are stopped and the banner set back
    StepFor(0.3);
    EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
    StepFor(4.6);  // the first result's slide out would have begun by now
    EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
    StepFor(0.5);
    EXPECT_FLOAT_EQ(X(), rest);
  }
}

TEST_F(GoldPerSecondsUITest, HearsTheRealEndOfAStage) {
  std::int64_t ended = 0;
  auto heard = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t stage, bool) { ended = stage; });
  Place(tower, 1);
  StepFor(60.0);
  ASSERT_GT(ended, 0);
  EXPECT_EQ(Widget<engine::Text>("BannerHeader")->text().rfind("Stage " + std::to_string(ended) + " ", 0), 0u);
}

}  // namespace
}  // namespace bastivor
