// The research, prestige and boost pieces inside the real interface scene: reached through their tabs,
// badges on the tabs, a purchase by tap, and the boost dialog's failure message with no ad service.
#include <gtest/gtest.h>

#include "game/progression/progression_fixture.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "hud_fixture.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

class InterfacePanelsTest : public testing_hud::HudTest {
 protected:
  // The templates go into the config while the fixture is built, before a test calls
  // BootWithInterface, so the scene finds them when it starts.
  InterfacePanelsTest() {
    // "sharp" at 300 stands ahead of "coins" at 200, so a list that kept the config's order would
    // fail the first test's check for the cheaper one.
    config->upgradeTemplates = {MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower, 300),
                                MakeUpgrade("coins", UpgradeType::AllGold, 2, nullptr, 200)};
  }
  // A name that is not in the scene counts as not shown, just as a hidden object does.
  bool Shown(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(InterfacePanelsTest, TheResearchTabListsTheUpgradesAndBuysOneByTap) {
  BootWithInterface();
  EXPECT_NE(Find("ResearchRooster"), nullptr);
  EXPECT_NE(Find("PrestigeRooster"), nullptr);
  TapOn("ResearchTab");
  Step();
  ASSERT_TRUE(Shown("ResearchList"));
  engine::SceneObject* first = Find("ResearchList")->GetChild(0);
  ASSERT_NE(first->GetComponent<GlobalUpgradeUI>(), nullptr);
  EXPECT_EQ(first->GetComponent<GlobalUpgradeUI>()->upgrade()->name, "coins");  // the cheaper first
  // The button is looked up under the first row and pressed by its position, so the tap reaches
  // this row whatever the other rows call theirs.
  engine::SceneObject* buy = first->FindDescendant("BuyButton");
  // The centre is worked out from the laid-out rectangle, so the layout must be up to date before
  // it is read.
  engine::UiLayout::Run();
  const engine::ScreenRect r = buy->GetComponent<engine::RectTransform>()->screenRect();
  Send(engine::PointerPhase::Down, {r.x + r.width / 2, r.y + r.height / 2});
  Send(engine::PointerPhase::Up, {r.x + r.width / 2, r.y + r.height / 2});
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(GameMain::UpgradeController->CompletedResearch().size(), 1u);
  EXPECT_EQ(GameMain::UpgradeController->CompletedResearch()[0]->name, "coins");
}

TEST_F(InterfacePanelsTest, ThePrestigeTabShowsTheWayToTheMinimum) {
  BootWithInterface();
  TapOn("PrestigeTab");
  Step();
  EXPECT_TRUE(Shown("PurchaseUnavailable"));
  EXPECT_FALSE(Shown("PurchaseAvailable"));
  EXPECT_TRUE(Shown("TotalGoldEarnedText"));
}

TEST_F(InterfacePanelsTest, WithoutAnAdServiceTheBoostDialogSaysThereIsNoVideo) {
  BootWithInterface();
  ASSERT_TRUE(Shown("BoostBar"));
  TapOn("BoostButton");
  Step();
  ASSERT_TRUE(Shown("BoostDialog"));
  TapOn("VideoButton");
  EXPECT_FALSE(Shown("BoostDialog"));
  EXPECT_TRUE(Shown("BoostFailDialog"));
  EXPECT_FLOAT_EQ(GameMain::RewardController->boostTimeRemaining, 0);
  EXPECT_FALSE(Shown("VideoCard"));
}

}  // namespace
}  // namespace bastivor
