// The statistics counted by the game as it plays: each where the thing happens, and kept over a restart.
#include <gtest/gtest.h>

#include "../battle/battle_fixture.h"
#include "game/battle/tower.h"
#include "game/battle/tower_level_purchase.h"
#include "game/persistence/lifetime_stats.h"

namespace bastivor {
namespace testing_battle {
namespace {

class LifetimeCountingTest : public BattleTest {
 protected:
  const LifetimeStats& Stats() { return Profile().lifetimeStats; }
};

TEST_F(LifetimeCountingTest, TheBattleCountsKillsEscapesPlacementsAndLevelsWhereTheyHappen) {
  Boot();
  Place(tower, 1);
  Place(tower, 2);
  EXPECT_EQ(Stats().towersPlaced, 2);
  // A drop away from every node places nothing.
  Builder().OnDragOutTower(tower);
  DragTo(30, 30);
  Builder().OnReleaseTower();
  EXPECT_EQ(Stats().towersPlaced, 2);

  Spawner().SpawnEnemy(enemy);
  Spawner().activeEnemies().back()->TakeDamage(5000, {});
  Spawner().SpawnEnemy(enemy);
  Spawner().activeEnemies().back()->TakeDamage(5000, {});
  Spawner().SpawnEnemy(enemy);
  Spawner().EnemyEscaped(*Spawner().activeEnemies().back());
  EXPECT_EQ(Stats().enemiesKilled, 2);
  EXPECT_EQ(Stats().enemiesEscaped, 1);

  tower->maximumLevel = 4;
  Profile().Gold.AddCurrency(1e9);
  Tower& placed = *BuildManager::AllTowers.front();
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, 2, Profile().Gold), TowerLevelPurchase::Outcome::Bought);
  // Only the one level left to the maximum is bought and counted.
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, 5, Profile().Gold), TowerLevelPurchase::Outcome::Bought);
  EXPECT_EQ(TowerLevelPurchase::TryBuy(placed, 1, Profile().Gold), TowerLevelPurchase::Outcome::AtMaximum);
  EXPECT_EQ(Stats().levelsBought, 3);
}

TEST_F(LifetimeCountingTest, PlayTimeIsTheFramesPlayedAndOfflineGoldWhatTheAbsencesPaid) {
  Boot();
  Place(tower, 1);
  RunSeconds(2, 0.1);
  EXPECT_NEAR(Stats().secondsPlayed, 2.0, 1e-4);
  Frame(3600);  // a stalled frame counts as far as the clock takes it
  EXPECT_NEAR(Stats().secondsPlayed, 2.0 + engine::Time::maximumDeltaTime(), 1e-4);

  Spawner().bestGPS = 10;
  double paid = 0;
  auto sub = GameMain::OnCatchUpPaid.Subscribe([&](const CatchUpPayout& p) { paid += p.gold; });
  game->CatchUp(600);
  game->CatchUp(60);
  ASSERT_GT(paid, 0);
  EXPECT_EQ(Stats().offlineGold, paid);
}

TEST_F(LifetimeCountingTest, EachPrestigeKindIsCountedAndEveryWorldKeepsItsBestStage) {
  Boot();
  Place(tower, 1);
  Spawner().maximumLevel = 9;
  Spawner().TryChangeLevel(10);  // stage 9 set up
  Spawner().TryChangeLevel(-1);
  Profile().Gold.AddCurrency(5e7);
  game->DoPrestige(false);  // below the minimum gold earned: nothing happens
  EXPECT_EQ(Stats().freePrestiges, 0);

  Profile().Gold.AddCurrency(2e8);
  game->DoPrestige(true);
  EXPECT_EQ(Stats().keepWorldPrestiges, 1);
  Spawner().TryChangeLevel(1);  // the world kept: its stages go on counting as world 1
  Profile().Gold.AddCurrency(3e8);
  game->DoPrestige(false);
  EXPECT_EQ(Stats().freePrestiges, 1);
  EXPECT_EQ(Stats().keepWorldPrestiges, 1);

  // World 2 has no stage until its first tower stands.
  EXPECT_EQ(Stats().BestStageOf(2), 0);
  Place(tower, 1);
  Spawner().TryChangeLevel(1);
  EXPECT_EQ(Stats().bestStages, (std::vector<LifetimeStats::WorldBest>{{1, 9}, {2, 2}}));
  // Gold of both prestiges and the start of world 2; the starting gold was never earned.
  EXPECT_EQ(Stats().goldEarnedPastWorlds, 5.5e8);
  Profile().Gold.AddCurrency(7);
  EXPECT_EQ(Stats().GoldEarned(Profile().Gold.TotalGained(), Profile().Gold.maxValue()), 5.5e8 + 7);
}

TEST_F(LifetimeCountingTest, TheStatisticsSurviveARestartAndRestoredTowersAreNotPlacedAgain) {
  Boot();
  Place(tower, 1);
  Spawner().SpawnEnemy(enemy);
  Spawner().activeEnemies().back()->TakeDamage(5000, {});
  RunSeconds(1, 0.1);
  Profile().Gold.AddCurrency(2e8);
  game->DoPrestige(true);
  Spawner().bestGPS = 10;  // the rate the absence is paid at
  const std::string created = Profile().creationTime;
  game->OnApplicationQuit();
  game.reset();

  engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T13:00:00Z"));
  Boot();
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_EQ(Stats().towersPlaced, 1);
  EXPECT_EQ(Stats().enemiesKilled, 1);
  EXPECT_EQ(Stats().keepWorldPrestiges, 1);
  EXPECT_NEAR(Stats().secondsPlayed, 1.0, 1e-4);
  EXPECT_GT(Stats().offlineGold, 0) << "the hour away was paid";
  EXPECT_EQ(Profile().creationTime, created);
  EXPECT_EQ(Stats().BestStageOf(1), 1);
}

}  // namespace
}  // namespace testing_battle
}  // namespace bastivor
