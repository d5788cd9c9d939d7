/*
 * Checks the banner that reports a finished stage: its texts, its slide in and out, and its count
 * of escaped enemies. Most tests raise the SpawnManager events by hand, which gives exact control
 * over results and timing, while two play a real battle to show that the same events arrive from
 * it. A completed stage writes the lines and starts the slide from the rest position; escapes add
 * to a count that a stage change clears. The last test measures the longest expected texts with
 * the real font against the banner's rows.
 */
#include "game/ui/hud/gold_per_seconds_ui.h"

#include <vector>

#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"
#include "game/ui/hud_fixture.h"
#include "support/real_text_measure.h"

namespace bastivor {
namespace {

class GoldPerSecondsUITest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
    banner = Widget<GoldPerSecondsUI>(InterfaceScene::kBanner);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it.
    ASSERT_NE(banner, nullptr);
    rect = Widget<engine::RectTransform>(InterfaceScene::kBanner);
  }
  float X() const { return rect->anchoredPosition.x; }
  // The banner rests beyond the left edge, so its left side reaching 0 or more means it is wholly
  // past that edge.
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
  // The number format is chosen from the value before rounding: 9.999 is below 10 and keeps two
  // decimals, which print as 10.00. From the larger rates on, CalcUtils writes the number. The
  // header depends only on the stage and on success.
  const std::vector<Case> cases{
      {7.456, 12, true, "Stage 12 Complete!", "7.46 gold per second"},
      {0.0, 1, true, "Stage 1 Complete!", "0.00 gold per second"},
      {9.999, 3, true, "Stage 3 Complete!", "10.00 gold per second"},  // below 10: still two decimals
      {1234.0, 40, true, "Stage 40 Complete!", CalcUtils::FormatNumber(1234.0, false) + " gold per second"},
      {12.0, 9, false, "Stage 9 Over", CalcUtils::FormatNumber(12.0, false) + " gold per second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // No frame follows, so the texts must be written while the event is being raised.
    SpawnManager::OnCompletedStage.Raise(c.gps, c.stage, c.success);
    EXPECT_EQ(Widget<engine::Text>("BannerHeader")->text(), c.header);
    EXPECT_EQ(Widget<engine::Text>("BannerText")->text(), c.line);
  }
}

TEST_F(GoldPerSecondsUITest, SlidesInHoldsAndSlidesBackToItsRest) {
  const float rest = banner->restX();
  SpawnManager::OnCompletedStage.Raise(20.0, 2, true);
  // The slide in is complete by 0.3 s, and the position must then be exactly one kSlide from rest.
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
    // Without stopping the earlier slides, two sets of tweens would move the same position, and
    // the first one's slide out would cut the second result's hold short.
    SpawnManager::OnCompletedStage.Raise(30.0, 3, true);
    EXPECT_FLOAT_EQ(X(), rest);  // the earlier slides are stopped and the banner set back
    StepFor(0.3);
    EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
    StepFor(4.6);  // the first result's slide out would have begun by now
    EXPECT_FLOAT_EQ(X(), rest + GoldPerSecondsUI::kSlide);
    // 5.4 s after the second result the banner is at rest again, so the next gap starts from the
    // same state.
    StepFor(0.5);
    EXPECT_FLOAT_EQ(X(), rest);
  }
}

TEST_F(GoldPerSecondsUITest, HearsTheRealEndOfAStage) {
  std::int64_t ended = 0;
  // Overwritten by every stage that ends within the minute, so it matches the banner, which also
  // shows the latest result.
  auto heard = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t stage, bool) { ended = stage; });
  Place(tower, 1);
  StepFor(60.0);
  ASSERT_GT(ended, 0);
  // A rfind from position 0 that returns 0 is a prefix test. The trailing space keeps stage 1 from
  // matching stage 12, and the rest of the header is left open because the stage may be won or
  // lost.
  EXPECT_EQ(Widget<engine::Text>("BannerHeader")->text().rfind("Stage " + std::to_string(ended) + " ", 0), 0u);
}

TEST_F(GoldPerSecondsUITest, AFailedStageSaysHowManyEnemiesGotThrough) {
  std::int32_t total = 0;
  // Only a reset carries the size of a new stage. Subscribing before the tower is placed makes
  // sure the first one is heard, since placing it starts the battle.
  auto counted = SpawnManager::OnUpdateEnemyCount.Subscribe([&](std::int32_t, std::int32_t all, bool reset) {
    if (reset) total = all;
  });
  bool failed = false;
  auto ended = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t, bool success) { failed = !success; });
  // The far node is out of the tower's reach: every enemy of stage 1 walks the whole path.
  Place(tower, 3);
  // Gives up after 7200 frames, 120 s of game time, and stops at the first failure so that no
  // later result replaces the banner's text.
  for (int i = 0; i < 120 * 60 && !failed; ++i) Step();
  ASSERT_TRUE(failed);
  // A single enemy would be worded in the singular, so the text expected below holds only from two
  // up.
  ASSERT_GE(total, 2);
  EXPECT_EQ(Widget<engine::Text>("BannerHeader")->text(), "Stage 1 Over");
  EXPECT_NE(Widget<engine::Text>("BannerText")->text().find(" gold per second"), std::string::npos);
  engine::SceneObject* line = Find("BannerEscapes");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->activeInHierarchy());
  EXPECT_EQ(line->GetComponent<engine::Text>()->text(), std::to_string(total) + " enemies got through");
  EXPECT_EQ(banner->escapes(), 0) << "the repeat of the stage counts from nothing";
}

TEST_F(GoldPerSecondsUITest, CountsTheEscapesOfTheStageBeingPlayedOnly) {
  Enemy grunt;
  // Raises the event without a battle; one plain Enemy can stand for every escape because only the
  // number is checked.
  const auto escape = [&](int n) {
    for (int i = 0; i < n; ++i) SpawnManager::OnEnemyEscaped.Raise(grunt);
  };
  engine::SceneObject* line = Find("BannerEscapes");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->activeInHierarchy());

  struct Case {
    int before;  // escapes before the stage changed
    int after;   // escapes of the stage that ends
    bool success;
    std::string text;  // empty: no third line
  };
  // In the first case the two early escapes are dropped and one remains, worded in the singular.
  // The last case follows failed ones on the same banner and shows that a success hides the line
  // despite three escapes.
  const std::vector<Case> cases{
      {2, 1, false, "1 enemy got through"},
      {0, 12, false, "12 enemies got through"},
      {5, 0, false, ""},  // a failure told without escapes keeps the two lines
      {0, 3, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    escape(c.before);
    // The stage change clears the count, which separates the escapes before it from those after
    // it.
    SpawnManager::OnChangeStage.Raise(4, 4);
    escape(c.after);
    SpawnManager::OnCompletedStage.Raise(12.0, 4, c.success);
    EXPECT_EQ(line->activeInHierarchy(), !c.text.empty());
    if (!c.text.empty()) {
      EXPECT_EQ(line->GetComponent<engine::Text>()->text(), c.text);
    }
    // The rate line moves up from 30 to 21 to make room for the third line, and must move back
    // when that line is hidden.
    const float rateTop = Widget<engine::RectTransform>("BannerText")->anchoredPosition.y;
    EXPECT_FLOAT_EQ(rateTop, c.text.empty() ? 30.f : 21.f);
  }
}

TEST_F(GoldPerSecondsUITest, ThreeLinesFitTheBannerAtReadableSizes) {
  testing_support::RealTextMeasure font;
  // Without the font there is nothing to measure, so the test is skipped rather than failed.
  if (!font.open()) GTEST_SKIP() << "the game's font does not open: " << font.error();
  const engine::ScreenRect bannerRect = RectOf(InterfaceScene::kBanner);
  struct Line {
    const char* name;
    GoldPerSecondsUI::Row row;
    const char* longest;
  };
  const std::vector<Line> lines{{"BannerHeader", GoldPerSecondsUI::kTightHeaderRow, "Stage 15000 Over"},
                                {"BannerText", GoldPerSecondsUI::kTightRateRow, "999.99 DQ gold per second"},
                                {"BannerEscapes", GoldPerSecondsUI::kEscapesRow, "120 enemies got through"}};
  float bottom = 0.f;
  for (const Line& l : lines) {
    SCOPED_TRACE(l.name);
    engine::Text* text = Widget<engine::Text>(l.name);
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->fontSize(), 14);
    // Size and weight come from the widget itself, so a change to its style is measured here too.
    const glm::vec2 size = font.Measure(l.longest, text->fontSize(), text->bold());
    EXPECT_LE(size.x, bannerRect.width - 14.f);
    EXPECT_LE(size.y, l.row.height + 1.f);
    // bottom holds the end of the previous row, so a row starting above it would overlap that one.
    EXPECT_GE(l.row.top, bottom);
    bottom = l.row.top + l.row.height;
  }
  EXPECT_LE(bottom, InterfaceScene::kOverlayHeight);
}

}  // namespace
}  // namespace bastivor
