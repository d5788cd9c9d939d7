/*
 * Exercises the tower details panel in a booted game, from the tap that opens it to upgrades, stat
 * lines, the sale dialogs and the events that close it. Expected prices, damage and sale values
 * are asked of CalcUtils, so these tests check which levels and quantities the panel passes on and
 * what it then shows and charges. Template fields such as the maximum level or attack speed are
 * set before booting, and a tower must be placed and opened before its widgets are used. Gold,
 * played sounds and the recorded close events serve as the evidence of what a press did.
 */
#include "game/ui/tower_upgrade_panel_ui.h"

#include <gtest/gtest.h>

#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"
#include "game/ui/currency_sensitive_button_ui.h"
#include "game/ui/multi_buy_ui.h"
#include "game/ui/popup_dialog_ui.h"
#include "game/ui/repeating_button_ui.h"
#include "game/ui/sell_tower_ui.h"
#include "game/ui/tabbed_ui.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

// Finds the panel and its upgrade logic as two components on one object, the one named by
// kDetails.
class TowerDetailsTest : public testing_tray::TowerPanelsTest {
 protected:
  GamePanelUI& Panel() const { return *Widget<GamePanelUI>(TowerPanels::kDetails); }
  TowerUpgradePanelUI& Details() const { return *Widget<TowerUpgradePanelUI>(TowerPanels::kDetails); }
  double ShownCost() const { return Details().currencyUpgradeButton->cost; }
  // Places on the given node, then opens that same tower, the last in the list. Stepping 0.3 s
  // takes the panels through their fade. AllTowers keeps ownership, so the returned reference is
  // good only while the tower stands.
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
    // The length of the hold decides how many purchases are tried: 0.1 s covers the pulse on the
    // first frame and ends well before the next one at 0.5 s.
    PressOn(TowerPanels::kUpgradeButton);
    StepFor(seconds);
    ReleaseOn(TowerPanels::kUpgradeButton);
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

  TapOn(TowerPanels::kCloseButton);
  // Checked before any stepping: the state and the close event change with the tap, and only the
  // alphas need time.
  EXPECT_FALSE(Panel().detailsShown());
  EXPECT_EQ(Sounds("click"), 1);
  ASSERT_EQ(closedWith.size(), 1u);
  EXPECT_EQ(closedWith[0], &placed);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kTowerDetailsPanel).alpha, 0.f);
  EXPECT_FLOAT_EQ(Group(InterfaceScene::kBuildPanel).alpha, 1.f);

  // No step follows, so the close arrives before the panel has faded in and must be reported all
  // the same.
  TowerView::OnOpenTowerDetails.Raise(&placed, nullptr);
  TowerView::OnCloseTowerDetails.Raise();  // a tap on the ground
  EXPECT_FALSE(Panel().detailsShown());
  EXPECT_EQ(closedWith.size(), 2u);
}

TEST_F(TowerDetailsTest, TheDescriptionShowsItsFirstSentence) {
  struct Case {
    std::string description, shown;
  };
  // A full stop ends the sentence when a space follows it, so the one inside 2.5 does not count
  // and the cut comes after "reload).". Text without such a stop is shown whole, and empty text
  // stays empty.
  const std::vector<Case> cases{{"Shoots. Often and far.", "Shoots."},
                                {"Lobs a shell (2.5 s reload). Hurts all.", "Lobs a shell (2.5 s reload)."},
                                {"No stop at the end", "No stop at the end"},
                                {"", ""}};
  BootWithPanels();
  Tower& placed = PlaceAndOpen();
  for (const Case& c : cases) {
    tower->TowerDescription = c.description;
    // Changing the template does not touch a label already filled, so each description is put
    // through Populate again.
    Details().Populate(&placed);
    EXPECT_EQ(DetailText("TowerDescription"), c.shown) << c.description;
  }
}

TEST_F(TowerDetailsTest, UpgradeChargesTheBuyQuantityAndOnlyTheLevelsLeftNearTheMaximum) {
  tower->maximumLevel = 15;
  BootWithPanels();
  Profile().Gold.AddCurrency(1e6);
  Tower& placed = PlaceAndOpen();
  const TowerTemplate& type = *tower;

  struct Case {
    const char* what;
    int taps;  // of the quantity button before the purchase
    std::int32_t levelBefore, levelAfter;
  };
  // Each case continues from the level the last one left: 1 to 2, 2 to 12, 12 to 15. The third
  // keeps x10 without another tap, and the maximum of 15 leaves it just three levels.
  const Case cases[] = {{"x1", 0, 1, 2}, {"x10", 1, 2, 12}, {"x10 with three levels left", 0, 12, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.taps; ++i) TapOn(TowerPanels::kMultiBuyButton);
    ASSERT_EQ(placed.Level(), c.levelBefore);
    // The level count is what is really gained, 1, 10 and then 3, so the last price must be that
    // of three levels although the button says x10.
    const double price = CalcUtils::GetTowerUpgradeCost(type, c.levelBefore, c.levelAfter - c.levelBefore);
    EXPECT_DOUBLE_EQ(ShownCost(), price);
    const double gold = Profile().Gold.Amount();
    const int purchases = Sounds("purchase");
    HoldUpgrade(0.1);  // one pulse
    EXPECT_EQ(placed.Level(), c.levelAfter);
    EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold - price);
    EXPECT_EQ(Sounds("purchase"), purchases + 1);
  }
  EXPECT_EQ(Detail<MultiBuyUI>(TowerPanels::kMultiBuyButton)->label->text(), "x10");
  // At the maximum a press only clicks.
  const double gold = Profile().Gold.Amount();
  // Earlier taps on the quantity button have clicked, so only the difference tells about this
  // press.
  const int clicks = Sounds("click");
  HoldUpgrade(0.1);
  EXPECT_EQ(placed.Level(), 15);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold);
  EXPECT_EQ(Sounds("click"), clicks + 1);
}

TEST_F(TowerDetailsTest, HoldingBuysOnEveryPulseUntilTheGoldRunsOutThenStopsSilently) {
  BootWithPanels();
  Tower& placed = PlaceAndOpen();
  // Gold for exactly four more levels after the first.
  double need = 0;
  // Adds the single-level prices from levels 1, 2, 3 and 4, which is what four separate pulses at
  // x1 will charge.
  for (std::int32_t level = 1; level < 5; ++level) need += CalcUtils::GetTowerUpgradeCost(*tower, level, 1);
  // Sets the balance outright, replacing whatever the profile held, so that the fourth purchase
  // leaves nothing.
  Profile().Gold.amount = need;
  PressOn(TowerPanels::kUpgradeButton);
  // Nothing is bought in the press itself; buying starts with the next step.
  EXPECT_EQ(placed.Level(), 1);
  Step();
  EXPECT_EQ(placed.Level(), 2);  // at once
  // Ends 0.05 s before the second pulse is due, which pins the first wait at 0.5 s. The next two
  // waits are 0.25 s and 0.125 s, each half the one before.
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
  // Long enough for many more pulses at the shortened wait. With the gold gone they must pass
  // without a level, a purchase sound or a click.
  StepFor(1.0);
  ReleaseOn(TowerPanels::kUpgradeButton);
  EXPECT_EQ(placed.Level(), 5);
  EXPECT_EQ(Sounds("purchase"), purchases);
  EXPECT_EQ(Sounds("click"), 0);
}

TEST_F(TowerDetailsTest, StatLinesShowDamageSpeedAndDpsWithTheGainOfTheBuyQuantity) {
  tower->AttacksPerSecond = 1.5f;
  BootWithPanels();
  Tower& placed = PlaceAndOpen();
  // Damage at the level shown and one above it; at x1 the gain is the difference of the two.
  const double d1 = CalcUtils::GetTowerDamage(*tower, 1);
  const double d2 = CalcUtils::GetTowerDamage(*tower, 2);
  const double s = CalcUtils::GetTowerSpeed(*tower);
  // Looks under the named row first, because Header, Value and Gain occur in every stat row.
  auto text = [this](const char* stat, const char* part) {
    engine::SceneObject* o = Find(stat)->FindChild(part);
    return o->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text("DamageStat", "Header"), "Damage");
  EXPECT_EQ(text("DamageStat", "Value"), CalcUtils::FormatNumber(d1, false));
  // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
  EXPECT_EQ(text("DamageStat", "Gain"), '+' + CalcUtils::FormatNumber(d2 - d1, false));
  EXPECT_EQ(text("SpeedStat", "Header"), "Speed");
  EXPECT_EQ(text("SpeedStat", "Value"), "1.5");
  // Upgrading does not change the speed, so its gain stays empty.
  EXPECT_EQ(text("SpeedStat", "Gain"), "");
  EXPECT_EQ(text("DpsStat", "Header"), "DPS");  // a radius of exactly 0
  // 1.0 / s is the time between shots, so this is the damage of one shot over that time: at 1.5
  // attacks a second, one and a half times d1.
  EXPECT_EQ(text("DpsStat", "Value"), CalcUtils::FormatNumber(d1 / (1.0 / s), false));

  // Switching the quantity refreshes the gain and the price at once.
  TapOn(TowerPanels::kMultiBuyButton);
  // The tap moves x1 to x10, so the gain is now measured from level 1 to level 1 + 10 = 11.
  const double d11 = CalcUtils::GetTowerDamage(*tower, 11);
  EXPECT_EQ(text("DamageStat", "Gain"), '+' + CalcUtils::FormatNumber(d11 - d1, false));
  EXPECT_DOUBLE_EQ(ShownCost(), CalcUtils::GetTowerUpgradeCost(*tower, placed.Level(), 10));
}

TEST_F(TowerDetailsTest, AnySplashRadiusReadsAreaDps) {
  // Small on purpose: anything above zero must switch the header, with no threshold.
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
  // Two decimals at most, rounded, with no padding: 0.333 gives 0.33, 0.005 gives 0.01 and 2 stays
  // 2. Speeds have no thousands separator, so 1234.5 stays as it is, while level 1250 reads 1,250.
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
  // Keeps one tower standing after the sale; a lone tower would bring up the error dialog instead.
  Place(tower, 1);
  Tower& second = PlaceAndOpen(0);
  ASSERT_TRUE(Detail<engine::Button>(TowerPanels::kSellButton)->sceneObject().activeSelf());
  // Worked out before the sale, while `second` still exists and both towers are standing.
  const double price = CalcUtils::GetSellPrice(*tower, second.Level(), 2);
  TapOn(TowerPanels::kSellButton);
  ASSERT_TRUE(Find(TowerPanels::kSellDialog)->activeSelf());
  EXPECT_EQ(Widget<engine::Text>("SalePrice")->text(), CalcUtils::FormatNumber(price, true));
  const double gold = Profile().Gold.Amount();
  Step();
  // The confirm destroys the tower, so nothing below may read `second`. Its one close event
  // therefore carries null.
  TapOn(TowerPanels::kSellConfirm);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + price);
  EXPECT_FALSE(Find(TowerPanels::kSellDialog)->activeSelf());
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
  TapOn(TowerPanels::kSellButton);
  Step();
  TapOn(TowerPanels::kSellCancel);
  EXPECT_FALSE(Find(TowerPanels::kSellDialog)->activeSelf());
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u);
  // Only the dialog goes away; the player is back at the details of the same tower.
  EXPECT_TRUE(Panel().detailsShown());
}

TEST_F(TowerDetailsTest, TheLastTowerOpensTheErrorDialogInstead) {
  BootWithPanels();
  Profile().sellEnabled = true;
  // The only tower in the battle, which is what makes the sell tap open the error dialog.
  PlaceAndOpen();
  TapOn(TowerPanels::kSellButton);
  EXPECT_FALSE(Find(TowerPanels::kSellDialog)->activeSelf());
  EXPECT_TRUE(Find(TowerPanels::kSellError)->activeSelf());
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
}

TEST_F(TowerDetailsTest, TheSellButtonIsHiddenWhileSellingIsSwitchedOff) {
  BootWithPanels();
  Profile().sellEnabled = false;
  PlaceAndOpen();
  EXPECT_FALSE(Detail<engine::Button>(TowerPanels::kSellButton)->sceneObject().activeSelf());
  // Decided at each opening.
  Profile().sellEnabled = true;
  // The details are still open from before, and raising the event again is enough to bring the
  // button back.
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers[0].get(), nullptr);
  EXPECT_TRUE(Detail<engine::Button>(TowerPanels::kSellButton)->sceneObject().activeSelf());
}

TEST_F(TowerDetailsTest, ATabChangeOrSoftPrestigeClosesEvenWhenAlreadyClosed) {
  BootWithPanels();
  // Nothing has been opened, yet one close event is expected, with null in place of a tower.
  TabbedUI::OnChangeTab.Raise();
  ASSERT_EQ(closedWith.size(), 1u);
  EXPECT_EQ(closedWith[0], nullptr);  // no tower shown yet
  Tower& placed = PlaceAndOpen();
  GameMain::OnSoftPrestige.Raise();
  EXPECT_FALSE(Panel().detailsShown());
  ASSERT_EQ(closedWith.size(), 2u);
  // The prestige hands over the tower that was open, so the two events differ in what they carry.
  EXPECT_EQ(closedWith[1], &placed);
}

TEST_F(TowerDetailsTest, TheQuantityButtonCyclesThroughTheFourQuantities) {
  BootWithPanels();
  PlaceAndOpen();
  // Four taps make a full round from the starting x1 and back. Each is checked on the label and in
  // the controller, so that the two cannot drift apart.
  for (const char* expected : {"x10", "x25", "x100", "x1"}) {
    TapOn(TowerPanels::kMultiBuyButton);
    EXPECT_EQ(Detail<MultiBuyUI>(TowerPanels::kMultiBuyButton)->label->text(), expected);
    EXPECT_EQ(MultiBuyController::CurrentMultiplierString(), expected);
  }
  EXPECT_EQ(Sounds("click"), 4);
}

}  // namespace
}  // namespace bastivor
