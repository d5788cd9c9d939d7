#include "game/economy/calc_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/core/game_main.h"
#include "game/economy/multi_buy_controller.h"
#include "game/persistence/player_profile.h"

namespace bastivor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TowerTemplate Tower(double initialCost, float coefficient, std::vector<double> additionalCosts) {
  TowerTemplate t;
  t.InitialCost = initialCost;
  t.UpgradeCoefficient = coefficient;
  t.AdditionalCosts = std::move(additionalCosts);
  return t;
}

// Publishes a fresh profile in the registry for the length of one test.
class WithProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = GameMain::PlayerProfile;
    GameMain::PlayerProfile = &profile;
  }
  void TearDown() override { GameMain::PlayerProfile = previous_; }
  PlayerProfile profile;

 private:
  PlayerProfile* previous_ = nullptr;
};

// ---- Tower prices

TEST(CalcUtilsTowerCost, NewTowerCostWalksTheAdditionalCostsAndRepeatsTheLast) {
  const TowerTemplate t = Tower(100, 1.07f, {150, 400});
  struct Case {
    std::int32_t owned;
    double cost;
  };
  for (const Case& c : std::vector<Case>{{-1, 100}, {0, 100}, {1, 150}, {2, 400}, {3, 400}, {1000, 400}}) {
    EXPECT_EQ(CalcUtils::GetNewTowerCost(t, c.owned), c.cost) << "owned " << c.owned;
  }
  // Refused by the loader; here it must still not read outside the list.
  EXPECT_EQ(CalcUtils::GetNewTowerCost(Tower(100, 1.07f, {}), 2), 100);
}

TEST(CalcUtilsTowerCost, LevelUpCostIsTheGeometricSumWithTheCoefficientNarrowedToFloat) {
  // One level from L costs base * k^L, with k the 32-bit coefficient widened (1.07f is not 1.07).
  const double k = static_cast<double>(1.07f);
  for (double level : {0.0, 1.0, 7.0, 250.0}) {
    EXPECT_DOUBLE_EQ(CalcUtils::GetTowerUpgradeCost(100, 1.07f, level, 1), 100 * std::pow(k, level)) << level;
  }
  EXPECT_NE(CalcUtils::GetTowerUpgradeCost(1, 1.07f, 1, 1), 1.07);
  // n levels are the sum of the single steps.
  double sum = 0;
  for (int i = 0; i < 25; ++i) sum += 100 * std::pow(k, 10.0 + i);
  EXPECT_NEAR(CalcUtils::GetTowerUpgradeCost(100, 1.07f, 10, 25), sum, sum * 1e-12);
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(100, 1.07f, 10, 0), 0);
  // A coefficient below 1 is a shrinking price, still a plain geometric sum.
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerUpgradeCost(64, 0.5f, 1, 3), 32 + 16 + 8);
}

TEST(CalcUtilsTowerCost, TowerFormTakesTheCustomCountOrElseTheBuyQuantity) {
  MultiBuyController reset;
  const TowerTemplate t = Tower(10, 2.0f, {20});
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(t, 3, 2), 10 * (8 + 16));
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(t, 3, 0), 10 * 8);  // x1
  MultiBuyController::Next();                                  // x10
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(t, 3, 0), 10 * 8 * (1024 - 1));
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(t, 3, -5), 10 * 8 * (1024 - 1));
  EXPECT_EQ(CalcUtils::GetTowerUpgradeCost(t, 3, 1), 10 * 8);
  MultiBuyController again;
}

TEST(CalcUtilsTowerCost, SellPriceNeverReturnsLessThanTheLastTowerBought) {
  // k = 2 keeps every figure exact.
  const TowerTemplate t = Tower(100, 2.0f, {150, 300});
  struct Case {
    std::int32_t level;
    std::int32_t owned;
    double price;
  };
  const std::vector<Case> cases = {
      {1, 1, 100},               // the only level-1 tower returns its price exactly
      {1, 2, 150},               // the second tower was bought for the first additional cost
      {3, 1, 350},               // levels 1 -> 3 paid 100 * (2 + 4) = 600; average with 100
      {2, 3, 300},               // paid 200 for its level; the average 250 is below the last price
      {2, 9, 300}, {0, 1, 100},  // levels below 1 paid nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::GetSellPrice(t, c.level, c.owned), c.price) << "level " << c.level << " owned " << c.owned;
  }
}

TEST(CalcUtilsTowerCost, DamageIsMultipliedInFloatAndSpeedIsTheRecordsRate) {
  TowerTemplate t;
  EXPECT_EQ(CalcUtils::GetTowerDamage(t, 3), 60);
  t.BaseDamage = 0.1f;
  // 0.1f * 3 in float is not the same number as in double.
  EXPECT_EQ(CalcUtils::GetTowerDamage(t, 3), static_cast<double>(0.1f * 3.0f));
  EXPECT_NE(CalcUtils::GetTowerDamage(t, 3), static_cast<double>(0.1f) * 3);
  EXPECT_EQ(CalcUtils::GetTowerSpeed(t), 1.25f);
}

// ---- Prestige

TEST(CalcUtilsPrestige, GainIsTheLargestWholeNumberOfPointsPaidFor) {
  struct Case {
    double gold;
    double points;
  };
  const std::vector<Case> cases = {
      {0, 0},   {99999999, 0}, {100000000, 1}, {299999999, 1}, {300000000, 2}, {600000000, 3},
      {1e9, 4}, {5.5e9, 10},   {-5e6, 0},      {-1e300, 0},    {kInf, 1e250},  {-kInf, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::GetPrestigeCurrency(c.gold), c.points) << "gold " << c.gold;
    EXPECT_EQ(CalcUtils::GetPrestigeGain(1e6, c.gold), c.points) << "the old points do not count";
  }
  EXPECT_EQ(CalcUtils::GetPrestigeCurrency(std::nan("")), 0);
}

TEST_F(WithProfile, PrestigeGainIsCappedByThePrestigeAccount) {
  profile.Prestige.setMaxValue(5);
  EXPECT_EQ(CalcUtils::GetPrestigeCurrency(1e12), 5);
  EXPECT_EQ(CalcUtils::GetPrestigeCurrency(1e9), 4);
}

TEST(CalcUtilsPrestige, MultiplierAddsAQuarterPerPoint) {
  EXPECT_EQ(CalcUtils::GetPrestigeMultiplier(0), 1);
  EXPECT_EQ(CalcUtils::GetPrestigeMultiplier(1), 1.25);
  EXPECT_EQ(CalcUtils::GetPrestigeMultiplier(4), 2);
  EXPECT_EQ(CalcUtils::DamagePerPrestigeString, "25%");
}

TEST(CalcUtilsPrestige, AlertIsOffWithoutAProfile) { EXPECT_FALSE(CalcUtils::ShouldRoosterPrestige()); }

TEST_F(WithProfile, AlertNeedsTheMinimumGoldAndAtLeastDoubledPoints) {
  profile.Gold.AddCurrency(99999999);
  EXPECT_FALSE(CalcUtils::ShouldRoosterPrestige());
  profile.Gold.AddCurrency(1);
  EXPECT_TRUE(CalcUtils::ShouldRoosterPrestige());
  // Spending does not lower the gold earned in the world.
  ASSERT_TRUE(profile.Gold.TryToSpendCurrency(profile.Gold.Amount()));
  EXPECT_TRUE(CalcUtils::ShouldRoosterPrestige());

  profile.Prestige.AddCurrency(3);
  profile.Gold.AddCurrency(599999999 - 100000000);
  EXPECT_FALSE(CalcUtils::ShouldRoosterPrestige());
  profile.Gold.AddCurrency(1);
  EXPECT_TRUE(CalcUtils::ShouldRoosterPrestige());
}

// ---- Enemies

TEST(CalcUtilsMonster, HealthMultiplierMatchesTheBalanceSheet) {
  struct Case {
    std::int64_t stage;
    double multiplier;
    double tolerance;  // relative, from the digits the sheet gives
  };
  const std::vector<Case> cases = {
      {1, 1, 0},           {10, 158.5, 5e-4},    {14, 1353, 5e-4},     {20, 14000, 0},     {30, 184183, 5e-6},
      {40, 1.0e6, 5e-2},   {50, 2.89e7, 5e-3},   {51, 2.89e7, 5e-3},   {52, 2.89e7, 5e-3}, {99, 6.30e9, 5e-3},
      {100, 8.82e9, 5e-3}, {153, 4.90e17, 5e-3}, {200, 8.34e19, 5e-3},
  };
  for (const Case& c : cases) {
    const double m = CalcUtils::GetMonsterHealthMultiplier(c.stage);
    EXPECT_NEAR(m, c.multiplier, c.multiplier * c.tolerance) << "stage " << c.stage;
  }
}

TEST(CalcUtilsMonster, HealthMultiplierPlateausAtFiftyAndNeverFallsBack) {
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(50), CalcUtils::GetMonsterHealthMultiplier(51));
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(51), CalcUtils::GetMonsterHealthMultiplier(52));
  EXPECT_GT(CalcUtils::GetMonsterHealthMultiplier(53), CalcUtils::GetMonsterHealthMultiplier(52));
  double previous = 0;
  for (std::int64_t stage = 1; stage <= 2000; ++stage) {
    const double m = CalcUtils::GetMonsterHealthMultiplier(stage);
    ASSERT_GE(m, previous) << "stage " << stage;
    previous = m;
  }
  // Past the 120 steps of 1.4 the growth is 1.11 per stage.
  EXPECT_NEAR(CalcUtils::GetMonsterHealthMultiplier(300) / CalcUtils::GetMonsterHealthMultiplier(299), 1.11, 1e-12);
}

TEST(CalcUtilsMonster, HealthMultiplierAtTheEdgesOfTheStageNumber) {
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(0), 1);
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(-7), 1);
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(std::numeric_limits<std::int64_t>::min()), 1);
  EXPECT_EQ(CalcUtils::GetMonsterHealthMultiplier(std::numeric_limits<std::int64_t>::max()), kInf);
}

TEST(CalcUtilsMonster, GoldIsAtLeastTwiceTheStage) {
  // No stage controller and no profile: stage 1.
  EXPECT_EQ(CalcUtils::GetMonsterGold(1, false), 2);
  EXPECT_EQ(CalcUtils::GetMonsterGold(1200, false), 100);
  EXPECT_EQ(CalcUtils::GetMonsterGold(1201, false), 101);  // rounded up
  EXPECT_EQ(CalcUtils::GetMonsterGold(1201, true), 101);   // neutral multipliers
}

TEST_F(WithProfile, GoldOfAWeakEnemyFollowsTheStagePlayed) {
  profile.currentLevel = 40;
  EXPECT_EQ(CalcUtils::GetMonsterGold(12, false), 80);
  EXPECT_EQ(CalcUtils::GetMonsterGold(12000, false), 1000);
}

// ---- Offline gold

TEST(CalcUtilsOffline, BoostDoublesTheSecondsItCovers) {
  struct Case {
    double rate, seconds;
    bool boost;
    double boostLeft, multiplier, gold;
  };
  const std::vector<Case> cases = {
      {10, 300, true, 100, 1, 4000},                               // 200 plain seconds and 100 doubled
      {10, 300, false, 100, 1, 3000},                              // boost not counted
      {10, 50, true, 100, 1, 1000},                                // wholly inside the boost
      {10, 100, true, 100, 1, 2000},                               // exactly the boost
      {10, 300, true, 100, 1.5, 6000},                             // the gold multiplier on top
      {10, 300, true, 0, 1, 3000},     {0.25, 3, false, 0, 1, 0},  // floored
      {7, 0, true, 100, 1, 0},         {7, -60, true, 100, 1, 0},  // a clock that ran backwards
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::OfflineGoldFor(c.rate, c.seconds, c.boost, c.boostLeft, c.multiplier), c.gold)
        << c.rate << " gold/s for " << c.seconds << " s, boost " << c.boost << " " << c.boostLeft;
  }
}

TEST_F(WithProfile, OfflineGoldPaysTheBestRateOfTheWorld) {
  EXPECT_EQ(CalcUtils::GetOfflineGold(300, true, true), 0);
  profile.bestGPS = 10;
  EXPECT_EQ(CalcUtils::GetOfflineGold(300, true, true), 3000);  // no boost running
  EXPECT_EQ(CalcUtils::GetOfflineGold(900, false, true), 9000);
  EXPECT_EQ(CalcUtils::GetOfflineGold(1, false, false), 10);
}

}  // namespace
}  // namespace bastivor
