/*
 * Checks the tab bar inside the booted interface: choosing a tab shows its panel alone, disables
 * its button, raises one change event and keeps the battle camera on for the first tab only. Tests
 * choose tabs by tap, by SetTab or through the soft prestige event, then compare the whole bar
 * with one expected index and the event count kept by the fixture.
 */
#include "game/ui/widgets/tabbed_ui.h"

#include <array>

#include "game/core/game_main.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/views/main_camera.h"

namespace bastivor {
namespace {

// Both arrays share one order, which is also the tab index: kTabs[3] opens kPanels[3], and
// SetTab(3) means the shop.
constexpr std::array<const char*, 5> kTabs{"BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"};
constexpr std::array<const char*, 5> kPanels{InterfaceScene::kBattlePanel, InterfaceScene::kResearchPanel,
                                             InterfaceScene::kPrestigePanel, InterfaceScene::kShopPanel,
                                             InterfaceScene::kOptionsPanel};

class TabbedUITest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    camera = world.CreateObject("Camera")->AddComponent<MainCamera>();
    BootWithInterface();
    tabs = Widget<TabbedUI>(InterfaceScene::kTabBar);
    ASSERT_NE(tabs, nullptr);
    // Subscribed after the interface has booted, so the initial selection is not counted and each
    // test starts from 0.
    changes = TabbedUI::OnChangeTab.Subscribe([this] { ++changed; });
  }
  // Checks all five tabs, not just the chosen one, so a panel left open or a button left disabled
  // by the previous tab fails too.
  void ExpectOnly(std::size_t selected) {
    for (std::size_t k = 0; k < kPanels.size(); ++k) {
      SCOPED_TRACE(kPanels[k]);
      EXPECT_EQ(Find(kPanels[k])->activeSelf(), k == selected);
      EXPECT_EQ(Widget<engine::Button>(kTabs[k])->interactable(), k != selected);
    }
    EXPECT_EQ(tabs->CurrentTabIndex(), static_cast<std::int32_t>(selected));
    EXPECT_EQ(tabs->CurrentContent(), Find(kPanels[selected]));
  }

  engine::Scene world{"Battle"};
  MainCamera* camera = nullptr;
  TabbedUI* tabs = nullptr;
  engine::Subscription changes;
  int changed = 0;
};

TEST_F(TabbedUITest, StartsOnTheBattleTabWithTheCameraOn) {
  ExpectOnly(0);
  EXPECT_EQ(tabs->CurrentTab(), Widget<engine::Button>("BattleTab"));
  EXPECT_TRUE(camera->IsOn());
}

TEST_F(TabbedUITest, EachTabShowsItsOwnPanelAndTheCameraRunsOnlyOnTheBattleTab) {
  // Starts at 1 because tab 0 is already selected, and tapping it would raise no event and break
  // the before + 1 check. The later 0 and 3 switch the camera back on and off again.
  for (std::size_t k : {1u, 2u, 3u, 4u, 0u, 3u}) {
    SCOPED_TRACE(kTabs[k]);
    const int before = changed;
    TapOn(kTabs[k]);
    ExpectOnly(k);
    EXPECT_EQ(camera->IsOn(), k == 0);
    EXPECT_EQ(changed, before + 1);
  }
}

TEST_F(TabbedUITest, TheNonBattlePanelsShowTheirTitles) {
  for (std::size_t k = 1; k < kPanels.size(); ++k) {
    TapOn(kTabs[k]);
    engine::SceneObject* title = Find(kPanels[k])->FindChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetComponent<engine::Text>()->text().empty());
    // True only if the panel above the title is active as well.
    EXPECT_TRUE(title->activeInHierarchy());
  }
}

TEST_F(TabbedUITest, TheSelectedTabCannotBeChosenAgain) {
  TapOn("ShopTab");
  ASSERT_EQ(changed, 1);
  TapOn("ShopTab");  // non-interactable: the tap does nothing
  tabs->SetTab(3);   // and by code: no change, no event
  tabs->SetTab(Widget<engine::Button>("ShopTab"));
  EXPECT_EQ(changed, 1);
  ExpectOnly(3);
}

TEST_F(TabbedUITest, AButtonThatIsNotATabSelectsNothing) {
  tabs->SetTab(Widget<engine::Button>("CloseButton"));  // none in the HUD: a null button
  // A live button outside the tab bar is the second case: it is not null, yet it matches no tab.
  engine::SceneObject* stray = UiFactory::Node(*Find(InterfaceScene::kDialogLayer), "Stray");
  auto* button = stray->AddComponent<engine::Button>();
  tabs->SetTab(button);
  EXPECT_EQ(changed, 0);
  ExpectOnly(0);
}

TEST_F(TabbedUITest, ASoftPrestigeReturnsToTheDefaultTab) {
  TapOn("ShopTab");
  ASSERT_FALSE(camera->IsOn());
  GameMain::OnSoftPrestige.Raise();
  ExpectOnly(0);
  EXPECT_TRUE(camera->IsOn());
  // One event for the tap on the shop, one for the return to the battle tab.
  EXPECT_EQ(changed, 2);
}

}  // namespace
}  // namespace bastivor
