#include "game/ui/interface_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/mobile_utils.h"
#include "game/ui/ui_style.h"

namespace bastivor {
namespace {

bool Intersect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  // Shared edges are fine; only a positive overlap on both axes counts.
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.01f && h > 0.01f;
}

bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

class InterfaceSceneTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
  }
  void ExpectApart(const std::vector<std::string>& names, const engine::ScreenRect& within) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const engine::ScreenRect a = RectOf(names[i]);
      EXPECT_GT(a.width, 0.f) << names[i];
      EXPECT_GT(a.height, 0.f) << names[i];
      EXPECT_TRUE(Inside(a, within)) << names[i];
      for (std::size_t j = i + 1; j < names.size(); ++j) {
        EXPECT_FALSE(Intersect(a, RectOf(names[j]))) << names[i] << " and " << names[j];
      }
    }
  }
};

TEST_F(InterfaceSceneTest, NothingOverlapsOnTheThreeReferenceScreens) {
  struct Screen {
    glm::vec2 window;
    float canvasHeight;  // the canvas is 540 wide; its height follows the window's shape
  };
  const std::vector<Screen> screens{{{540.f, 960.f}, 960.f}, {{1080.f, 2340.f}, 1170.f}, {{768.f, 1024.f}, 720.f}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << s.window.x << "x" << s.window.y);
    engine::UiScreen::FitWindow(s.window);
    ASSERT_FLOAT_EQ(engine::UiScreen::size().y, s.canvasHeight);
    const engine::ScreenRect screen{0.f, 0.f, 540.f, s.canvasHeight};
    const engine::ScreenRect safe = RectOf(InterfaceScene::kSafeArea);
    EXPECT_TRUE(Inside(safe, screen));
    EXPECT_GE(safe.y, UiStyle::safeTop);

    // The bands of the battle screen, top to bottom.
    ExpectApart({InterfaceScene::kTopBar, InterfaceScene::kStageDisplay, InterfaceScene::kBattlefield,
                 InterfaceScene::kBottomArea, InterfaceScene::kTabBar},
                safe);
    // The build panel and the tower details take turns in the bottom area.
    for (const char* panel : {InterfaceScene::kBuildPanel, InterfaceScene::kTowerDetailsPanel}) {
      EXPECT_TRUE(Inside(RectOf(panel), RectOf(InterfaceScene::kBottomArea))) << panel;
    }
    ExpectApart({"GoldCounter", "PremiumCounter", "PrestigeCounter"}, RectOf(InterfaceScene::kTopBar));
    ExpectApart({"GoldCounterText", "GoldMultiplier"}, RectOf("GoldCounter"));
    ExpectApart({"PrevButton", "StageInfo", "NextButton", "AutoToggle"}, RectOf(InterfaceScene::kStageDisplay));
    ExpectApart({"BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"}, RectOf(InterfaceScene::kTabBar));
    // A full panel covers everything between the counters and the tabs.
    for (const char* panel : {InterfaceScene::kResearchPanel, InterfaceScene::kPrestigePanel,
                              InterfaceScene::kShopPanel, InterfaceScene::kOptionsPanel}) {
      ExpectApart({panel, InterfaceScene::kTopBar, InterfaceScene::kTabBar}, safe);
    }
    // The battlefield keeps a useful share of the screen even at 3:4.
    EXPECT_GE(RectOf(InterfaceScene::kBattlefield).height, 250.f);
  }
}

TEST_F(InterfaceSceneTest, EveryPressableIsLargeEnoughForAFinger) {
  for (const char* name :
       {"PrevButton", "NextButton", "AutoToggle", "BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"}) {
    const engine::ScreenRect r = RectOf(name);
    EXPECT_GE(r.width, UiStyle::minPress) << name;
    EXPECT_GE(r.height, UiStyle::minPress) << name;
  }
}

TEST_F(InterfaceSceneTest, LabelsFitTheirBoxesAndAreReadable) {
  StepFor(0.2);
  std::vector<engine::Text*> labels;
  std::vector<engine::SceneObject*> open{canvas};
  while (!open.empty()) {
    engine::SceneObject* o = open.back();
    open.pop_back();
    if (auto* text = o->GetComponent<engine::Text>()) labels.push_back(text);
    for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
  }
  ASSERT_GE(labels.size(), 20u);
  for (engine::Text* label : labels) {
    const std::string& name = label->sceneObject().name();
    EXPECT_GE(label->fontSize(), UiStyle::fontSmall) << name;
    engine::UiLayout::Run();
    const engine::ScreenRect r = label->rectTransform()->screenRect();
    // The fixed captions fit without being cut (changing numbers are cut with an ellipsis if ever needed).
    EXPECT_EQ(label->DisplayedText(r.width), label->text()) << name;
  }
}

TEST_F(InterfaceSceneTest, PressesOverTheBattlefieldGoToTheWorldAndOthersToTheInterface) {
  const auto over = [&](const char* name) {
    Send(engine::PointerPhase::Move, CentreOf(name));
    return MobileUtils::IsPointerOverInterface();
  };
  EXPECT_FALSE(over(InterfaceScene::kBattlefield));
  for (const char* name : {"GoldCounter", "StageInfo", InterfaceScene::kBuildPanel, "ShopTab"}) {
    EXPECT_TRUE(over(name)) << name;
  }
  // The hidden details panel lets presses reach the build panel under it.
  EXPECT_FALSE(Widget<engine::CanvasGroup>(InterfaceScene::kTowerDetailsPanel)->blocksRaycasts);
}

}  // namespace
}  // namespace bastivor
