// The desktop's keys in the assembled interface, sent as the engine's own key events: Escape closes
// the top-most open dialog as its close button would and nothing else, the number keys press the tabs,
// and no tab key gets past an open dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/services/desktop_ad_service.h"
#include "game/economy/calc_utils.h"
#include "game/rewards/reward_controller.h"
#include "game/services/placement_id.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/widgets/desktop_keys_ui.h"
#include "game/ui/widgets/tabbed_ui.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

// Adds key presses and dialog lookups to the panels fixture. Keys go through the input queue and
// are handled by the following step, so the tests exercise the same route as a real key press.
class DesktopKeysTest : public testing_tray::TowerPanelsTest {
 protected:
  void TearDown() override {
    // The ad service and the quit request are static and outlive a test, so they are reset here;
    // the base fixture is torn down first, while the service is still set.
    TowerPanelsTest::TearDown();
    engine::Ads::SetService(nullptr);
    engine::Application::ResetQuit();
  }
  void Key(engine::Key key) {
    // One key per frame: the step right after the push lets a check see the effect of this key
    // alone.
    input.PushKey({key, 0.0});
    Step();
  }
  std::int32_t TabIndex() const { return Widget<TabbedUI>(InterfaceScene::kTabBar)->CurrentTabIndex(); }
  bool Open(const std::string& name) const {
    const engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  void OpenDetails(std::size_t node) {
    Place(tower, node);
    // The tower just placed is the last in AllTowers, so the details open for it even when others
    // stand already. The extra 0.3 s give the panel time to open.
    TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.back().get(), nullptr);
    StepFor(0.3);
  }
};

TEST_F(DesktopKeysTest, TheNumberKeysPressTheTabsInTheirOrder) {
  BootWithPanels();
  ASSERT_EQ(TabIndex(), 0);
  struct Case {
    engine::Key key;
    std::int32_t tab;
    const char* panel;
  };
  // The order of the cases matters, because each starts from the tab the previous one left open.
  // Digit6 expects tab 3 only because Digit4 came before it.
  const Case cases[] = {
      {engine::Key::Digit2, 1, InterfaceScene::kResearchPanel}, {engine::Key::Digit5, 4, InterfaceScene::kOptionsPanel},
      {engine::Key::Digit3, 2, InterfaceScene::kPrestigePanel}, {engine::Key::Digit4, 3, InterfaceScene::kShopPanel},
      {engine::Key::Digit4, 3, InterfaceScene::kShopPanel},  // the open tab again: nothing
      {engine::Key::Digit6, 3, InterfaceScene::kShopPanel},  // no sixth tab
      {engine::Key::Digit1, 0, InterfaceScene::kBattlePanel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    Key(c.key);
    EXPECT_EQ(TabIndex(), c.tab);
    EXPECT_TRUE(Open(c.panel));
  }
}

TEST_F(DesktopKeysTest, EscapeWithNoDialogOpenDoesNothingAndNeverQuits) {
  BootWithPanels();
  OpenDetails(0);
  // Counted after the details are open, so clicks made by the set-up do not enter the comparison.
  const int clicks = Sounds("click");
  Key(engine::Key::Escape);
  EXPECT_FALSE(engine::Application::QuitRequested());
  EXPECT_EQ(TabIndex(), 0);
  EXPECT_TRUE(Widget<GamePanelUI>(TowerDetailsBuilder::kDetails)->detailsShown()) << "the details are no dialog";
  EXPECT_EQ(Sounds("click"), clicks);
}

TEST_F(DesktopKeysTest, EscapeClosesOnlyTheTopDialogAsItsCloseButtonWould) {
  BootWithPanels();
  Profile().sellEnabled = true;
  // With the tower placed by OpenDetails this makes two, the count checked after the sale dialog
  // is closed.
  Place(tower, 1);
  OpenDetails(0);
  TapOn(TowerDetailsBuilder::kSellButton);
  ASSERT_TRUE(Open(TowerDetailsBuilder::kSellDialog));
  // A message over the sale, shown as its callers show one.
  Find(TowerDetailsBuilder::kSellError)->SetActive(true);
  Widget<PopupDialogUI>(TowerDetailsBuilder::kSellError)->Populate();
  Step();
  const int clicks = Sounds("click");

  Key(engine::Key::Escape);
  EXPECT_FALSE(Open(TowerDetailsBuilder::kSellError));
  // The flag is already false here although the sale dialog is still open, and the next Escape
  // must close that one as well. Escape therefore cannot depend on dialogShown to tell whether a
  // dialog is left.
  EXPECT_FALSE(PopupDialogUI::dialogShown);
  EXPECT_TRUE(Open(TowerDetailsBuilder::kSellDialog));
  EXPECT_EQ(Sounds("click"), clicks + 1);

  Key(engine::Key::Escape);
  EXPECT_FALSE(Open(TowerDetailsBuilder::kSellDialog));
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u) << "closing the sale sells nothing";
  EXPECT_TRUE(Widget<GamePanelUI>(TowerDetailsBuilder::kDetails)->detailsShown());
  EXPECT_EQ(Sounds("click"), clicks + 2);

  // The third press finds only the details panel, which is not a dialog, so the count stays at two
  // clicks for three presses.
  Key(engine::Key::Escape);
  EXPECT_EQ(Sounds("click"), clicks + 2);
  EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(DesktopKeysTest, TabKeysWaitWhileADialogIsOpen) {
  BootWithPanels();
  Find(TowerDetailsBuilder::kSellError)->SetActive(true);
  Widget<PopupDialogUI>(TowerDetailsBuilder::kSellError)->Populate();
  Step();
  for (engine::Key key : {engine::Key::Digit2, engine::Key::Digit3, engine::Key::Digit5}) Key(key);
  EXPECT_EQ(TabIndex(), 0);
  EXPECT_TRUE(Open(TowerDetailsBuilder::kSellError));
  // The dialog is closed in a frame of its own, so the tab key that follows meets no open dialog.
  Key(engine::Key::Escape);
  Key(engine::Key::Digit2);
  EXPECT_EQ(TabIndex(), 1);
}

TEST_F(DesktopKeysTest, EscapeClosesTheStatisticsPageAndTheTabKeysLeaveIt) {
  BootWithPanels();
  Key(engine::Key::Digit5);
  // The button's event is raised directly, without a tap at its position. ASSERT_TRUE inside the
  // lambda leaves only the lambda; the test itself goes on after a failure.
  const auto openPage = [&] {
    Widget<engine::Button>("StatisticsButton")->onClick.Raise();
    Step();
    ASSERT_TRUE(Open("StatisticsPage"));
  };
  openPage();
  Key(engine::Key::Escape);
  EXPECT_FALSE(Open("StatisticsPage"));
  EXPECT_TRUE(Open("StatisticsButton")) << "back on the options";
  EXPECT_EQ(TabIndex(), 4);

  openPage();
  Key(engine::Key::Digit1);
  EXPECT_EQ(TabIndex(), 0) << "a page is no dialog: the tabs stay in reach";
  // Coming back to the options tab is the real check: a page that had merely been hidden along
  // with its tab would be visible again now.
  Key(engine::Key::Digit5);
  EXPECT_FALSE(Open("StatisticsPage")) << "leaving the tab closed it";
}

TEST_F(DesktopKeysTest, EscapeAnswersThePrestigeConfirmationNotYet) {
  BootWithPanels();
  // Three times the minimum puts the prestige within reach, so the button opens its confirmation.
  // The balance of 0 at the end then shows that Escape declined, not that nothing was on offer.
  Profile().Gold.totalGained = 3 * CalcUtils::MinimumPrestigeCurrency;
  Key(engine::Key::Digit3);
  TapOn("PrestigeButton");
  ASSERT_TRUE(Open("Confirmation"));
  Key(engine::Key::Digit1);
  EXPECT_EQ(TabIndex(), 2) << "the confirmation is modal";
  Key(engine::Key::Escape);
  EXPECT_FALSE(Open("Confirmation"));
  EXPECT_TRUE(Open(InterfaceScene::kPrestigePanel));
  EXPECT_DOUBLE_EQ(Profile().Prestige.Amount(), 0) << "no prestige was taken";
}

TEST_F(DesktopKeysTest, EscapeClosesTheTutorialHintAsItsOkButtonWould) {
  // Has to be cleared before the boot, which is where the fixture decides whether the tutorial is
  // skipped.
  skipTutorial = false;
  BootWithPanels();
  StepFor(0.1);
  ASSERT_TRUE(Open("TutorialDialog"));
  Key(engine::Key::Digit2);
  EXPECT_EQ(TabIndex(), 0);
  Key(engine::Key::Escape);
  EXPECT_FALSE(Open("TutorialDialog"));
  EXPECT_FALSE(PopupDialogUI::dialogShown);
}

// The boost dialog and the rewarded video's card, over a desktop ad service that plays 5-second videos.
class DesktopKeysVideoTest : public DesktopKeysTest {
 protected:
  // Set in the constructor so that the id is in the configuration before a test boots the game.
  DesktopKeysVideoTest() { config->services.adGameId = "1234567"; }
  void BootWithVideos() {
    engine::DesktopAdService::Settings settings;
    settings.videoSeconds = 5;
    settings.initializeSeconds = 0;
    for (const PlacementID p : AllPlacements) settings.placements.emplace_back(PlacementName(p));
    // The service is installed before the boot so that the game finds it while starting. With
    // initializeSeconds at 0 it needs no waiting time, only the update in StepWithAds.
    engine::Ads::SetService(std::make_shared<engine::DesktopAdService>(settings));
    BootWithPanels();
    StepWithAds();  // the service comes up
  }
  void StepWithAds() {
    // The service is updated before the frame, so the interface sees its new state within the same
    // call. With no service set this is an ordinary step.
    if (const auto& ads = engine::Ads::Service()) ads->Update();
    Step();
  }
  float Boost() const { return GameMain::RewardController->boostTimeRemaining; }
};

TEST_F(DesktopKeysVideoTest, EscapeClosesTheBoostDialogAndClosesAVideoEarlyForNothing) {
  BootWithVideos();
  TapOn("BoostButton");
  ASSERT_TRUE(Open("BoostDialog"));
  Key(engine::Key::Escape);
  EXPECT_FALSE(Open("BoostDialog"));

  // Opening the dialog a second time also shows that Escape left it usable.
  TapOn("BoostButton");
  TapOn("VideoButton");
  StepWithAds();
  ASSERT_TRUE(Open("VideoCard"));
  Key(engine::Key::Digit2);
  EXPECT_EQ(TabIndex(), 0) << "the video card is modal";
  // Pressed after only a few frames of a 5-second video, so the video ends early and the boost
  // time has to stay at 0.
  Key(engine::Key::Escape);
  StepWithAds();
  StepWithAds();
  EXPECT_FALSE(Open("VideoCard"));
  EXPECT_FLOAT_EQ(Boost(), 0);
}

}  // namespace
}  // namespace bastivor
