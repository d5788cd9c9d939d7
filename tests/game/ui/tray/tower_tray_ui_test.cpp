/*
 * Drives the tower tray with simulated fingers and checks what each gesture leads to: a tap shows
 * the tooltip, a sideways drag scrolls, and a drag up into the battlefield carries a tower that is
 * placed or cancelled on release. Other tests place and sell towers directly and check which items
 * the tray offers and at what price. The results are read from state shared by the whole game,
 * such as the profile's gold, BuildManager::AllTowers and the builder's preview. Content in config
 * has to be changed before BootWithPanels, because the tray's items come from it.
 */
#include "game/ui/tray/tower_tray_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "game/economy/calc_utils.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tray/drag_out_tooltip_ui.h"
#include "game/ui/tray/tower_tray_builder.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"

namespace bastivor {
namespace {

// The accessors that return references look their widget up by name on each call and dereference
// it unchecked, so they may only be used after BootWithPanels.
class TowerTrayTest : public testing_tray::TowerPanelsTest {
 protected:
  TowerTrayUI& Tray() const { return *Widget<TowerTrayUI>(TowerTrayBuilder::kTray); }
  TowerTrayItemUI* Item(const TowerTemplatePtr& type) const { return Widget<TowerTrayItemUI>(ItemName(type)); }
  DragOutTooltipUI& Tooltip() const { return *Widget<DragOutTooltipUI>(TowerTrayBuilder::kTooltip); }
  float TooltipAlpha() const { return Group(TowerTrayBuilder::kTooltip).alpha; }
  // Projects the node's world position to the screen, so a test can aim a finger at a node without
  // knowing the camera.
  glm::vec2 NodeOnScreen(std::size_t index) { return ScreenOf(Builder().nodes()[index]->position()); }
};

TEST_F(TowerTrayTest, OneItemPerTowerTypeInConfigurationOrderWithItsPrice) {
  auto second = testing_battle::MakeTower("cannon");
  second->InitialCost = 250;
  config->towerTemplates.push_back(second);
  BootWithPanels();
  ASSERT_EQ(Tray().items().size(), 2u);
  EXPECT_EQ(Tray().items()[0]->towerTemplate, tower);
  EXPECT_EQ(Tray().items()[1]->towerTemplate, second);
  EXPECT_DOUBLE_EQ(Item(tower)->currencyButton->cost, 100);
  EXPECT_DOUBLE_EQ(Item(second)->currencyButton->cost, 250);
  // The order must hold on screen as well as in the list: the first type lies to the left of the
  // second.
  EXPECT_LT(RectOf(ItemName(tower)).x, RectOf(ItemName(second)).x);
}

TEST_F(TowerTrayTest, DraggingAnItemOntoANodePlacesTheTowerAndCharges) {
  BootWithPanels();
  const glm::vec2 node = NodeOnScreen(1);
  // Guards the setup: if the node were outside the battlefield's rectangle, the drag would fail
  // for a reason that has nothing to do with placing.
  ASSERT_TRUE(Find(InterfaceScene::kBattlefield)->GetComponent<engine::RectTransform>()->ContainsScreenPoint(node));
  // Lands a little off the node's centre: the release snaps within 1.5 units.
  DragFinger(CentreOf(ItemName(tower)), node + glm::vec2(12.f, -6.f));
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_EQ(BuildManager::AllTowers[0]->buildNodeIndex(), 1);
  // The profile starts with 1000 gold and the first tower costs 100, which leaves 900.
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), 900);
  EXPECT_FALSE(Builder().isDragging());
  EXPECT_TRUE(Tray().ScrollRect->enabled());
  EXPECT_EQ(Item(tower)->dragPhrase, TowerTrayItemUI::DragPhrase::None);
  // The item of the type shows the price of the next tower.
  EXPECT_DOUBLE_EQ(Item(tower)->currencyButton->cost, BuildManager::GetNewTowerCost(*tower));
  // The line above would also pass if both prices had stayed at 100, so the rise is checked on its
  // own.
  EXPECT_GT(Item(tower)->currencyButton->cost, 100);
}

TEST_F(TowerTrayTest, ReleasingAwayFromEveryNodeCancelsAndChargesNothing) {
  BootWithPanels();
  // This ground point is farther from every node than the release snaps, so there is nothing to
  // build on.
  DragFinger(CentreOf(ItemName(tower)), ScreenOf({-3.f, 0.f, 4.5f}));
  EXPECT_TRUE(BuildManager::AllTowers.empty());
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), 1000);
  EXPECT_FALSE(Builder().isDragging());
  EXPECT_EQ(Builder().previewTower(), nullptr);
}

TEST_F(TowerTrayTest, ADragBackOverTheTrayStaysATowerDragUntilRelease) {
  BootWithPanels();
  const glm::vec2 item = CentreOf(ItemName(tower));
  Send(engine::PointerPhase::Down, item);
  // Screen y grows downwards, so the finger climbs in steps of 30 and ends 300 above the item,
  // over the battlefield.
  for (int i = 1; i <= 10; ++i) Send(engine::PointerPhase::Move, item + glm::vec2(0.f, -30.f * static_cast<float>(i)));
  EXPECT_EQ(Item(tower)->dragPhrase, TowerTrayItemUI::DragPhrase::PointerInWorld);
  EXPECT_TRUE(Builder().isDragging());
  // The tray's scrolling is off for as long as a tower is dragged; otherwise the item row would
  // move along with the same finger.
  EXPECT_FALSE(Tray().ScrollRect->enabled());
  Send(engine::PointerPhase::Move, item);  // back over the tray
  // Coming back does not return the gesture to scrolling. Once the pointer has been in the world,
  // only a release ends the drag, and a release over the tray cancels it.
  EXPECT_EQ(Item(tower)->dragPhrase, TowerTrayItemUI::DragPhrase::PointerInWorld);
  EXPECT_FALSE(Tray().ScrollRect->enabled());
  Send(engine::PointerPhase::Up, item);
  EXPECT_FALSE(Builder().isDragging());
  EXPECT_TRUE(Tray().ScrollRect->enabled());
  EXPECT_TRUE(BuildManager::AllTowers.empty());
}

TEST_F(TowerTrayTest, ADragThatStaysInTheTrayOnlyScrolls) {
  BootWithPanels();
  const glm::vec2 item = CentreOf(ItemName(tower));
  // 40 to the left and 10 down never leaves the tray, but it is too far to count as a tap, hence
  // no click and no tooltip below.
  DragFinger(item, item + glm::vec2(-40.f, 10.f));
  EXPECT_EQ(Item(tower)->dragPhrase, TowerTrayItemUI::DragPhrase::None);
  EXPECT_TRUE(BuildManager::AllTowers.empty());
  EXPECT_EQ(Sounds("click"), 0);
  EXPECT_EQ(Tooltip().cooldownTime, 0);
}

TEST_F(TowerTrayTest, AQuickAffordableTapShowsTheTooltipAndClicks) {
  BootWithPanels();
  TapOn(ItemName(tower));
  EXPECT_EQ(Sounds("click"), 1);
  EXPECT_EQ(Widget<engine::Text>("TooltipText")->text(), tower->TowerName);
  // Half a second is enough for the tooltip to fade in completely.
  StepFor(0.5);
  EXPECT_NEAR(TooltipAlpha(), 1.f, 1e-4);
  // A second tap while it shows clicks but does not restart it.
  const double shownUntil = Tooltip().cooldownTime;
  TapOn(ItemName(tower));
  EXPECT_EQ(Sounds("click"), 2);
  EXPECT_DOUBLE_EQ(Tooltip().cooldownTime, shownUntil);
  // Together with the 0.5 seconds above, about 1.4 seconds have been stepped since the first tap,
  // by which time the tooltip has faded out again despite the second tap.
  StepFor(0.9);
  EXPECT_NEAR(TooltipAlpha(), 0.f, 1e-4);
}

TEST_F(TowerTrayTest, TapsThatShowNothing) {
  struct Case {
    const char* what;
    double gold;
    double holdSeconds;
  };
  // 50 gold is less than the tower's price of 100. The 0.3 second hold falls between the two
  // gestures: too long for a tap and too short to open the info card.
  const Case cases[] = {{"unaffordable", 50, 0}, {"held too long", 1000, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BootWithPanels();
    Profile().Gold.amount = c.gold;
    PressOn(ItemName(tower));
    StepFor(c.holdSeconds);
    ReleaseOn(ItemName(tower));
    EXPECT_EQ(Sounds("click"), 0);
    EXPECT_EQ(Tooltip().cooldownTime, 0);
    EXPECT_EQ(TooltipAlpha(), 0.f);
  }
}

TEST_F(TowerTrayTest, TheCapHidesTheTypeAndASaleOffersItAgain) {
  // With a cap of 2 the first placement must leave the item in the tray and the second must take
  // it out.
  config->MaximumCountPerTower = 2;
  auto other = testing_battle::MakeTower("cannon");
  config->towerTemplates.push_back(other);
  BootWithPanels();
  Place(tower, 0);
  EXPECT_TRUE(Item(tower)->sceneObject().activeSelf());
  Place(tower, 1);
  EXPECT_FALSE(Item(tower)->sceneObject().activeSelf());
  EXPECT_TRUE(Item(other)->sceneObject().activeSelf());
  const double otherPrice = Item(other)->currencyButton->cost;

  // One tower of the type remains after the sale, so the item returns with the price of a second
  // tower and not with the initial one.
  Builder().SellTower(*BuildManager::AllTowers[1]);
  EXPECT_TRUE(Item(tower)->sceneObject().activeSelf());
  EXPECT_DOUBLE_EQ(Item(tower)->currencyButton->cost, BuildManager::GetNewTowerCost(*tower));
  // Only the item of the type concerned changes.
  EXPECT_DOUBLE_EQ(Item(other)->currencyButton->cost, otherPrice);
}

// An empty tray says what to do instead, and gives way again as soon as a type is offered.
TEST_F(TowerTrayTest, WithEveryTypeAtItsCapTheTraySaysWhatToDoInstead) {
  config->MaximumCountPerTower = 1;
  auto other = testing_battle::MakeTower("cannon");
  config->towerTemplates.push_back(other);
  BootWithPanels();
  // Looks the notice up afresh at each call. The tests step once before asking, so that the tray
  // has had a frame to bring the notice up to date.
  const auto notice = [this] { return Find("AllTowersPlaced")->activeSelf(); };
  Step();
  EXPECT_FALSE(notice());
  Place(tower, 0);
  Step();
  EXPECT_FALSE(notice()) << "the other type is still offered";
  Place(other, 1);
  Step();
  EXPECT_TRUE(notice());
  // Only the word that carries the advice is checked, so the rest of the sentence can be reworded
  // freely.
  EXPECT_NE(Widget<engine::Text>("AllTowersPlaced")->text().find("upgrade"), std::string::npos);
  Builder().SellTower(*BuildManager::AllTowers[1]);
  Step();
  EXPECT_FALSE(notice());
}

TEST_F(TowerTrayTest, AHardPrestigeShowsEveryItemWithItsResetPrice) {
  config->MaximumCountPerTower = 1;
  BootWithPanels();
  Place(tower, 0);
  ASSERT_FALSE(Item(tower)->sceneObject().activeSelf());
  // Ten times the minimum leaves no doubt that the prestige is allowed.
  Profile().Gold.AddCurrency(CalcUtils::MinimumPrestigeCurrency * 10);
  game->DoPrestige(false);
  EXPECT_TRUE(Item(tower)->sceneObject().activeSelf());
  // No tower of the type stands after the reset, so the price has fallen back to the first
  // tower's.
  EXPECT_DOUBLE_EQ(Item(tower)->currencyButton->cost, tower->InitialCost);
}

TEST_F(TowerTrayTest, TheDraggedPreviewFollowsTheFingerOnTheGround) {
  BootWithPanels();
  const glm::vec2 item = CentreOf(ItemName(tower));
  const glm::vec3 ground{-3.f, 0.f, 4.5f};
  Send(engine::PointerPhase::Down, item);
  for (int i = 1; i <= 12; ++i) {
    // Moves in twelfths of the way from the item to the ground point, so the finger crosses from
    // the tray into the battlefield as a real drag would.
    Send(engine::PointerPhase::Move, item + (ScreenOf(ground) - item) * (static_cast<float>(i) / 12.f));
  }
  // Away from the nodes the preview floats ahead of the finger.
  EXPECT_NEAR(Builder().previewPosition().x, ground.x, 0.05f);
  // The preview keeps the finger's x but lies one unit farther along z.
  EXPECT_NEAR(Builder().previewPosition().z, ground.z + 1.f, 0.05f);
  Send(engine::PointerPhase::Move, ScreenOf(Builder().nodes()[0]->position()));
  // Over a node the preview gives up its offset position and targets that node, and the release
  // then builds there.
  EXPECT_EQ(Builder().targetNode(), Builder().nodes()[0].get());
  Send(engine::PointerPhase::Up, ScreenOf(Builder().nodes()[0]->position()));
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
}

// The play area is half open: an area from 0 with a width of 100 holds 0 but not 100. In the last
// three checks the other coordinate is 10 inside the area, so that a single edge decides the
// answer.
TEST_F(TowerTrayTest, PlayAreaEdgesLeftAndTopInsideRightAndBottomOutside) {
  BootWithPanels();
  const engine::ScreenRect r = RectOf(InterfaceScene::kBattlefield);
  EXPECT_TRUE(Tray().IsInPlayArea({r.x, r.y}));
  EXPECT_FALSE(Tray().IsInPlayArea({r.x + r.width, r.y + 10.f}));
  EXPECT_FALSE(Tray().IsInPlayArea({r.x + 10.f, r.y + r.height}));
  EXPECT_FALSE(Tray().IsInPlayArea({r.x - 0.5f, r.y + 10.f}));
}

}  // namespace
}  // namespace bastivor
