/*
 * Runs the tower details panel inside a booted game: opening and closing, stat lines, buying
 * levels by quantity, holding the upgrade button, and selling. A test boots the panels, places a
 * tower, raises the event a tap on it would raise, then works the widgets and compares the tower,
 * the gold, the sounds and the close events. Booting has to come first and leaves the list of
 * close events empty, so each test counts them from zero. The buy quantity, the tower list and the
 * popup flag are static state shared with the game code.
 */
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/economy/multi_buy_controller.h"
#include "game/ui/tower_details/sell_tower_ui.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/multi_buy_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/tabbed_ui.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

// The test tower costs 100 and its levels double in price (level L to L+n costs 100 * 2^L * (2^n - 1)),
// so every price below is worked out by hand.
class TowerDetailsTest : public testing_tray::TowerPanelsTest {
 protected:
  void SetUp() override {
    TowerPanelsTest::SetUp();
    tower->UpgradeCoefficient = 2;
  }
  GamePanelUI& Panel() const { return *Widget<GamePanelUI>(TowerDetailsBuilder::kDetails); }
  TowerUpgradePanelUI& Details() const { return *Widget<TowerUpgradePanelUI>(TowerDetailsBuilder::kDetails); }
  double ShownCost() const { return Details().currencyUpgradeButton->cost; }
  // Opens the newest tower, since `back()` is the one just placed. The 0.3 s lets the panels
  // finish fading, so alpha can be compared with 0 and 1 afterwards. The reference is to an object
  // AllTowers owns and is dead once that tower is sold.
  Tower& PlaceAndOpen(std::size_t node = 0) {
    Place(tower, node);
    Tower& placed = *BuildManager::AllTowers.back();
    // What a tap on the tower's view raises.
    TowerView::OnOpenTowerDetails.Raise(&placed, nullptr);
    StepFor(0.3);
    return placed;
  }
  // Presses the upgrade button, holds it for `seconds` and lets go.
  void HoldUpgrade(double seconds) {
    // A hold of 0.1 s buys once: the first pulse comes on the first frame and the next only after
    // 0.5 s.
    PressOn(TowerDetailsBuilder::kUpgradeButton);
    StepFor(seconds);
    ReleaseOn(TowerDetailsBuilder::kUpgradeButton);
  }
};

TEST_F(TowerDetailsTest, ATowerTapOpensTheDetailsAndTheCloseButtonOrAGroundTapClosesThem) {
  BootWithPanels();
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kBuildPanel).alpha, 1.f);
  EXPECT_FALSE(Group(InterfaceScene::kTowerDetailsPanel).blocksRaycasts);
  Tower& placed = PlaceAndOpen();
  EXPECT_TRUE(Panel().detailsShown());
  EXPECT_EQ(Panel().currentTower(), &placed);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kTowerDetailsPanel).alpha, 1.f);
  EXPECT_TRUE(Group(InterfaceScene::kTowerDetailsPanel).interactable);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kBuildPanel).alpha, 0.f);
  EXPECT_FALSE(Group(InterfaceScene::kBuildPanel).blocksRaycasts);
  EXPECT_EQ(DetailText("TowerName"), tower->TowerName);
  EXPECT_EQ(DetailText("LevelText"), "Level 1");
  EXPECT_EQ(DetailText("TowerDescription"), tower->TowerDescription) << "one sentence is shown whole";

  TapOn(TowerDetailsBuilder::kCloseButton);
  // The panel counts as closed at once; the fade back to the build panel takes the 0.3 s stepped
  // below.
  EXPECT_FALSE(Panel().detailsShown());
  EXPECT_EQ(Sounds("click"), 1);
  ASSERT_EQ(closedWith.size(), 1u);
  EXPECT_EQ(closedWith[0], &placed);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kTowerDetailsPanel).alpha, 0.f);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kBuildPanel).alpha, 1.f);

  // Opened again without a step between, so the ground tap closes details that have had no time to
  // fade in, and a second close event still comes.
  TowerView::OnOpenTowerDetails.Raise(&placed, nullptr);
  TowerView::OnCloseTowerDetails.Raise();  // a tap on the ground
  EXPECT_FALSE(Panel().detailsShown());
  EXPECT_EQ(closedWith.size(), 2u);
}

// The whole description shows, wrapped in its box: every shipped tower's reads to its last word.
TEST_F(TowerDetailsTest, TheWholeDescriptionShowsWrappedInItsBox) {
  BootWithPanels();
  Tower& placed = PlaceAndOpen();
  const std::string longest =
      "Chills everything it hits to half speed for a few seconds. Weak on its own, priceless beside the others.";
  tower->TowerDescription = longest;
  // The details are already open, so they have to be filled again to take up the new description.
  // The layout run after it brings the box up to date before its size is read.
  Details().Populate(&placed);
  engine::UiLayout::Run();
  auto* label = Widget<engine::Text>("TowerDescription");
  EXPECT_EQ(label->text(), longest);
  const engine::ScreenRect box = label->rectTransform()->screenRect();
  // The text as wrapped to the box width. Its last words show that nothing was cut from the end,
  // and its measured height that the lines stay inside the box.
  const std::string shown = label->DisplayedText(box.width);
  EXPECT_NE(shown.find("beside the others."), std::string::npos) << shown;
  EXPECT_LE(engine::Text::Measure(shown, label->fontSize(), label->bold()).y, box.height) << shown;
}

TEST_F(TowerDetailsTest, UpgradeChargesTheBuyQuantityAndOnlyTheLevelsLeftNearTheMaximum) {
  tower->maximumLevel = 15;
  BootWithPanels();
  // The three purchases cost 200, 409,200 and 2,867,200, together 3,276,600, so gold never limits
  // a purchase here.
  Profile().Gold.AddCurrency(1e7);
  Tower& placed = PlaceAndOpen();

  struct Case {
    const char* what;
    int taps;  // of the quantity button before the purchase
    std::int32_t levelBefore, levelAfter;
    double price;
  };
  // The cases run in order on one tower, each starting at the level the one before reached. In the
  // last, x10 is still chosen but only 15 - 12 = 3 levels remain, so the price is 100 * 2^12 *
  // (2^3 - 1) = 2,867,200.
  const Case cases[] = {{"x1", 0, 1, 2, 100 * 2 * 1},
                        {"x10", 1, 2, 12, 100 * 4 * 1023},
                        {"x10 with three levels left", 0, 12, 15, 100 * 4096 * 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.taps; ++i) TapOn(TowerDetailsBuilder::kMultiBuyButton);
    ASSERT_EQ(placed.Level(), c.levelBefore);
    const double price = c.price;
    EXPECT_DOUBLE_EQ(ShownCost(), price);
    const double gold = Profile().Gold.Amount();
    const int purchases = Sounds("purchase");
    HoldUpgrade(0.1);  // one pulse
    EXPECT_EQ(placed.Level(), c.levelAfter);
    EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold - price);
    // One sound for the whole purchase, however many levels it adds.
    EXPECT_EQ(Sounds("purchase"), purchases + 1);
  }
  EXPECT_EQ(Detail<MultiBuyUI>(TowerDetailsBuilder::kMultiBuyButton)->label->text(), "x10");
  // At the maximum a press only clicks.
  const double gold = Profile().Gold.Amount();
  // Compared with a count taken here, because the tap on the quantity button has clicked already.
  const int clicks = Sounds("click");
  HoldUpgrade(0.1);
  EXPECT_EQ(placed.Level(), 15);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold);
  EXPECT_EQ(Sounds("click"), clicks + 1);
}

TEST_F(TowerDetailsTest, HoldingBuysOnEveryPulseUntilTheGoldRunsOutThenStopsSilently) {
  BootWithPanels();
  Tower& placed = PlaceAndOpen();
  // Gold for exactly four more levels after the first: 200 + 400 + 800 + 1600.
  Profile().Gold.amount = 3000;
  PressOn(TowerDetailsBuilder::kUpgradeButton);
  // The press alone buys nothing; the first pulse waits for the next frame.
  EXPECT_EQ(placed.Level(), 1);
  Step();
  EXPECT_EQ(placed.Level(), 2);  // at once
  // Stops just short of the second pulse. The waits between pulses halve from there, 0.5 s, 0.25 s
  // and 0.125 s, bringing levels 3, 4 and 5.
  StepFor(0.45);
  EXPECT_EQ(placed.Level(), 2);
  StepFor(0.05);
  EXPECT_EQ(placed.Level(), 3);  // 0.5 s
  StepFor(0.25);
  EXPECT_EQ(placed.Level(), 4);  // 0.75 s
  StepFor(0.125);
  EXPECT_EQ(placed.Level(), 5);  // 0.875 s
  EXPECT_NEAR(Profile().Gold.Amount(), 0, 1e-9);
  const int purchases = Sounds("purchase");
  // The button stays held with no gold left, while level 6 would cost 3,200. The pulses in this
  // second must neither buy nor make a sound.
  StepFor(1.0);
  ReleaseOn(TowerDetailsBuilder::kUpgradeButton);
  EXPECT_EQ(placed.Level(), 5);
  EXPECT_EQ(Sounds("purchase"), purchases);
  EXPECT_EQ(Sounds("click"), 0);
}

TEST_F(TowerDetailsTest, StatLinesShowDamageSpeedAndDpsWithTheGainOfTheBuyQuantity) {
  // Damage grows by the base with each level, so a base of 1,000 makes the gain of n levels n
  // thousand.
  tower->BaseDamage = 1000;
  tower->AttacksPerSecond = 1.5f;
  BootWithPanels();
  PlaceAndOpen();
  // The stat rows name their children alike, so the row is found first and the part looked up
  // under it.
  auto text = [this](const char* stat, const char* part) {
    engine::SceneObject* o = Find(stat)->FindChild(part);
    return o->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text("DamageStat", "Header"), "Damage");
  EXPECT_EQ(text("DamageStat", "Value"), "1.00K");
  EXPECT_EQ(text("DamageStat", "Gain"), "+1.00K");  // level 2 does 2,000
  EXPECT_EQ(text("SpeedStat", "Header"), "Speed");
  EXPECT_EQ(text("SpeedStat", "Value"), "1.5");
  EXPECT_EQ(text("SpeedStat", "Gain"), "");
  EXPECT_EQ(text("DpsStat", "Header"), "DPS");   // a radius of exactly 0
  EXPECT_EQ(text("DpsStat", "Value"), "1.50K");  // 1,000 a shot, 1.5 shots a second
  EXPECT_EQ(text("DpsStat", "Gain"), "+1.50K");

  // Switching the quantity refreshes the gain and the price at once.
  TapOn(TowerDetailsBuilder::kMultiBuyButton);
  EXPECT_EQ(text("DamageStat", "Gain"), "+10.00K");  // level 11 does 11,000
  EXPECT_EQ(text("DpsStat", "Gain"), "+15.00K");
  // Ten levels from level 1: 100 * 2^1 * (2^10 - 1) = 204,600.
  EXPECT_DOUBLE_EQ(ShownCost(), 100 * 2 * 1023);
}

TEST_F(TowerDetailsTest, AnySplashRadiusReadsAreaDps) {
  // The header depends on the radius being above zero, not on its size.
  tower->SplashRadius = 0.01f;
  BootWithPanels();
  PlaceAndOpen();
  EXPECT_EQ(Find("DpsStat")->FindChild("Header")->GetComponent<engine::Text>()->text(), "Area DPS");
}

TEST(TowerDetailsFormatTest, SpeedAndLevelPatterns) {
  struct Case {
    double speed;
    const char* text;
  };
  // Speeds are rounded to at most two decimals (0.005 becomes 0.01), lose trailing zeros (2, not
  // 2.00) and take no thousands separator. Levels below do take one.
  for (const Case& c : {Case{1.5, "1.5"}, Case{2, "2"}, Case{0.333, "0.33"}, Case{0.005, "0.01"}, Case{10.25, "10.25"},
                        Case{1234.5, "1234.5"}, Case{0, "0"}}) {
    EXPECT_EQ(TowerUpgradePanelUI::FormatSpeed(c.speed), c.text) << c.speed;
  }
  EXPECT_EQ(TowerUpgradePanelUI::LevelText(1), "Level 1");
  EXPECT_EQ(TowerUpgradePanelUI::LevelText(1250), "Level 1,250");
  EXPECT_EQ(TowerUpgradePanelUI::LevelText(1234567), "Level 1,234,567");
}

TEST_F(TowerDetailsTest, ConfirmingASalePaysTheSellPriceRemovesTheTowerAndClosesEverything) {
  BootWithPanels();
  Profile().sellEnabled = true;
  // Another tower has to stand, because the last one cannot be sold. It is placed first, which
  // makes the tower opened next the second one, at 150.
  Place(tower, 1);
  Tower& second = PlaceAndOpen(0);
  // Gained with the details already open, so the sale has to use the tower's level at the tap, 3,
  // and not the level 1 it was opened at.
  second.GainLevels(2);
  ASSERT_TRUE(Detail<engine::Button>(TowerDetailsBuilder::kSellButton)->sceneObject().activeSelf());
  // Half of what the second tower (150) and its levels 1 to 3 (200 + 400) cost.
  const double price = 375;
  TapOn(TowerDetailsBuilder::kSellButton);
  ASSERT_TRUE(Find(TowerDetailsBuilder::kSellDialog)->activeSelf());
  EXPECT_EQ(Widget<engine::Text>("SalePrice")->text(), "375");
  const double gold = Profile().Gold.Amount();
  Step();
  // From here `second` refers to a destroyed tower and must not be used.
  TapOn(TowerDetailsBuilder::kSellConfirm);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + price);
  EXPECT_FALSE(Find(TowerDetailsBuilder::kSellDialog)->activeSelf());
  EXPECT_FALSE(Panel().detailsShown());
  ASSERT_EQ(closedWith.size(), 1u);
  EXPECT_EQ(closedWith[0], nullptr);  // the sold tower no longer exists
  EXPECT_EQ(Sounds("purchase"), 1);
}

TEST_F(TowerDetailsTest, CancellingTheSaleKeepsTheTower) {
  BootWithPanels();
  Profile().sellEnabled = true;
  Place(tower, 1);
  PlaceAndOpen(0);
  TapOn(TowerDetailsBuilder::kSellButton);
  Step();
  TapOn(TowerDetailsBuilder::kSellCancel);
  EXPECT_FALSE(Find(TowerDetailsBuilder::kSellDialog)->activeSelf());
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u);
  // Cancelling closes the dialog alone; the details behind it stay open.
  EXPECT_TRUE(Panel().detailsShown());
}

TEST_F(TowerDetailsTest, TheLastTowerOpensTheErrorDialogInstead) {
  BootWithPanels();
  Profile().sellEnabled = true;
  // With a single tower standing, the sell tap must lead to the error and not to an offer.
  PlaceAndOpen();
  TapOn(TowerDetailsBuilder::kSellButton);
  EXPECT_FALSE(Find(TowerDetailsBuilder::kSellDialog)->activeSelf());
  EXPECT_TRUE(Find(TowerDetailsBuilder::kSellError)->activeSelf());
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
}

TEST_F(TowerDetailsTest, TheSellButtonIsHiddenWhileSellingIsSwitchedOff) {
  BootWithPanels();
  Profile().sellEnabled = false;
  PlaceAndOpen();
  EXPECT_FALSE(Detail<engine::Button>(TowerDetailsBuilder::kSellButton)->sceneObject().activeSelf());
  // Decided at each opening.
  Profile().sellEnabled = true;
  // Raised for the same tower without closing first: opening details that are already open still
  // decides the button anew.
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers[0].get(), nullptr);
  EXPECT_TRUE(Detail<engine::Button>(TowerDetailsBuilder::kSellButton)->sceneObject().activeSelf());
}

TEST_F(TowerDetailsTest, ATabChangeOrSoftPrestigeClosesEvenWhenAlreadyClosed) {
  BootWithPanels();
  // The close event comes even when nothing is open, so its listeners have to accept a null tower.
  TabbedUI::OnChangeTab.Raise();
  ASSERT_EQ(closedWith.size(), 1u);
  EXPECT_EQ(closedWith[0], nullptr);  // no tower shown yet
  Tower& placed = PlaceAndOpen();
  GameMain::OnSoftPrestige.Raise();
  EXPECT_FALSE(Panel().detailsShown());
  ASSERT_EQ(closedWith.size(), 2u);
  // Soft prestige still passes the tower that was shown, while a sale passes null.
  EXPECT_EQ(closedWith[1], &placed);
}

TEST_F(TowerDetailsTest, TheQuantityButtonCyclesThroughTheFourQuantities) {
  BootWithPanels();
  PlaceAndOpen();
  // The quantity starts at x1 and the fourth tap wraps back to it. The button's label and the
  // controller's text must agree after every tap.
  for (const char* expected : {"x10", "x25", "x100", "x1"}) {
    TapOn(TowerDetailsBuilder::kMultiBuyButton);
    EXPECT_EQ(Detail<MultiBuyUI>(TowerDetailsBuilder::kMultiBuyButton)->label->text(), expected);
    EXPECT_EQ(MultiBuyController::CurrentMultiplierString(), expected);
  }
  EXPECT_EQ(Sounds("click"), 4);
}

}  // namespace
}  // namespace bastivor
