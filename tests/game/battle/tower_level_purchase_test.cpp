// Buying tower levels as the details panel does: the quantity, stopped at the maximum level, and
// charged only for the levels gained.
#include "game/battle/tower_level_purchase.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"

namespace bastivor::testing_battle {
namespace {

class TowerLevelPurchaseTest : public BattleTest {
 protected:
  TowerLevelPurchaseTest() {
    tower->maximumLevel = 30;
    tower->UpgradeCoefficient = 1.1f;
    config->startingGold = 1e6;
  }
  Tower& PlaceOne() {
    Boot();
    Place(tower, 0);
    EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
    return *BuildManager::AllTowers.front();
  }
};

TEST_F(TowerLevelPurchaseTest, ChargesOnlyTheLevelsGainedBelowTheMaximum) {
  struct Case {
    std::int32_t startLevel;
    std::int32_t quantity;
    std::int32_t gained;
  };
  const std::vector<Case> cases = {
      {1, 1, 1},    // one level
      {1, 10, 10},  // a full quantity
      {25, 10, 5},  // five short of the maximum: five levels, five levels' price
      {29, 100, 1},
  };
  Tower& placed = PlaceOne();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from level " << c.startLevel << " buying " << c.quantity);
    placed.GainLevels(c.startLevel - placed.Level());
    ASSERT_EQ(placed.Level(), c.startLevel);
    const double expected = CalcUtils::GetTowerUpgradeCost(*tower, c.startLevel, c.gained);
    EXPECT_EQ(TowerLevelPurchase::LevelsGained(placed, c.quantity), c.gained);
    EXPECT_DOUBLE_EQ(TowerLevelPurchase::Cost(placed, c.quantity), expected);
    const double before = Profile().Gold.Amount();
    EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, c.quantity, Profile().Gold), TowerLevelPurchase::Outcome::Bought);
    EXPECT_EQ(placed.Level(), c.startLevel + c.gained);
    EXPECT_NEAR(before - Profile().Gold.Amount(), expected, expected * 1e-9);
    // Back down for the next case: levels are never sold, so rebuild the tower's state by hand.
    placed.GainLevels(-placed.Level() + 1);
  }
}

TEST_F(TowerLevelPurchaseTest, AtTheMaximumOrShortOfGoldNothingChanges) {
  Tower& placed = PlaceOne();
  placed.GainLevels(tower->maximumLevel);
  const double gold = Profile().Gold.Amount();
  EXPECT_EQ(TowerLevelPurchase::LevelsGained(placed, 10), 0);
  EXPECT_EQ(TowerLevelPurchase::Cost(placed, 10), 0);
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, 10, Profile().Gold), TowerLevelPurchase::Outcome::AtMaximum);
  EXPECT_EQ(Profile().Gold.Amount(), gold);

  placed.GainLevels(1 - placed.Level());
  CurrencyProfile poor(0, CurrencyType::Gold);
  poor.AddCurrency(TowerLevelPurchase::Cost(placed, 1) * 0.999);
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, 1, poor), TowerLevelPurchase::Outcome::CannotAfford);
  EXPECT_EQ(placed.Level(), 1);
  EXPECT_GT(poor.Amount(), 0);
}

TEST_F(TowerLevelPurchaseTest, NoQuantityMeansTheBuyQuantity) {
  Tower& placed = PlaceOne();
  MultiBuyController::Next();  // x10
  ASSERT_EQ(MultiBuyController::CurrentMultiplierValue(), 10);
  EXPECT_EQ(TowerLevelPurchase::LevelsGained(placed, 0), 10);
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, -1, Profile().Gold), TowerLevelPurchase::Outcome::Bought);
  EXPECT_EQ(placed.Level(), 11);
  MultiBuyController controller;  // back to x1 for the tests after this one
}

}  // namespace
}  // namespace bastivor::testing_battle
