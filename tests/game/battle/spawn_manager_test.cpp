#include "game/battle/spawn_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "battle_fixture.h"
#include "engine/core/random.h"
#include "game/rewards/reward_controller.h"

namespace bastivor::testing_battle {
namespace {

// The wave as (type, count) groups, read off the queue: the last spawn of a group waits one second more.
std::vector<std::pair<const EnemyTemplate*, int>> Groups(const SpawnManager& s) {
  std::vector<std::pair<const EnemyTemplate*, int>> groups;
  int count = 0;
  for (const SpawnEvent& e : s.spawnEvents()) {
    ++count;
    if (e.spawnDelay == e.enemyTemplate->spawnDelay + 1.0f) {
      groups.emplace_back(e.enemyTemplate.get(), count);
      count = 0;
    }
  }
  return groups;
}

using SpawnManagerTest = BattleTest;

TEST_F(SpawnManagerTest, NothingSpawnsUntilTheFirstTowerStandsAndThenTheStageStartsAtOnce) {
  Boot();
  RunSeconds(10, 0.1);
  EXPECT_FALSE(Spawner().gameStarted);
  EXPECT_TRUE(Spawner().activeEnemies().empty());
  EXPECT_FALSE(log.Contains("Spawning level"));

  Place(tower, 1);
  EXPECT_TRUE(Spawner().gameStarted);
  EXPECT_EQ(log.Count("Spawning level 1!"), 1u);
  EXPECT_TRUE(Spawner().isActive);
  EXPECT_EQ(Spawner().nextSpawn, 2.0f);
  EXPECT_EQ(Spawner().enemyTotal, static_cast<int>(Spawner().spawnEvents().size()));

  // The opening wait, then one spawn per frame at most.
  RunSeconds(1.9, 0.1);
  EXPECT_TRUE(Spawner().activeEnemies().empty());
  RunSeconds(0.2, 0.1);
  EXPECT_EQ(Spawner().activeEnemies().size(), 1u);
}

TEST_F(SpawnManagerTest, AStageGivesTheSameWaveEachTimeItIsSetUp) {
  auto runner = MakeEnemy("runner");
  auto brute = MakeEnemy("brute");
  brute->minAmount = 1;
  brute->maxAmount = 9;
  config->enemyTemplates = {{enemy, 0}, {runner, 3}, {brute, 5}, {runner, 6}};
  Boot();
  Place(tower, 1);
  Spawner().currentLevel = 7;
  Spawner().maximumLevel = 7;
  Spawner().SetupLevelSpawnQueue();
  const auto first = Groups(Spawner());
  ASSERT_EQ(first.size(), 3u);

  engine::Random::InitState(99);  // whatever was drawn meanwhile does not matter
  Spawner().TryChangeLevel(-1);
  Spawner().TryChangeLevel(+1);
  EXPECT_EQ(Groups(Spawner()), first);
}

TEST_F(SpawnManagerTest, GroupSizesStayBelowTheMaximumOrEqualTheMinimumWhenBothMatch) {
  struct Case {
    int minAmount, maxAmount;
    std::set<int> allowed;
  };
  const std::vector<Case> cases = {{4, 6, {4, 5}}, {3, 3, {3}}, {1, 2, {1}}, {2, 9, {2, 3, 4, 5, 6, 7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minAmount << ".." << c.maxAmount);
    enemy->minAmount = c.minAmount;
    enemy->maxAmount = c.maxAmount;
    Boot();
    Place(tower, 1);
    std::set<int> seen;
    for (std::int64_t stage = 1; stage <= 60; ++stage) {
      Spawner().currentLevel = stage;
      Spawner().SetupLevelSpawnQueue();
      for (const auto& [type, count] : Groups(Spawner())) seen.insert(count);
      EXPECT_EQ(Spawner().enemyTotal, static_cast<int>(Spawner().spawnEvents().size()));
    }
    EXPECT_EQ(seen, c.allowed);
    game.reset();
  }
}

TEST_F(SpawnManagerTest, TheEndOfAStageUnlocksAdvancesOrRepeats) {
  struct Case {
    const char* name;
    bool escaped;
    bool autoAdvance;
    double prestige;
    std::int64_t current, maximum, maximumStage;
    std::int64_t expectCurrent, expectMaximum;
    bool expectSuccess, expectRecord;
  };
  const std::vector<Case> cases = {
      {"success on the highest stage", false, true, 0, 5, 5, 15000, 6, 6, true, true},
      {"success with auto-advance off", false, false, 0, 5, 5, 15000, 5, 6, true, true},
      {"success below the highest", false, true, 0, 3, 8, 15000, 4, 8, true, false},
      {"success on the last stage", false, true, 0, 20, 20, 20, 20, 20, true, false},
      {"failure", true, true, 0, 5, 5, 15000, 5, 5, false, false},
      {"26 prestige points close a tenth of the gap", false, true, 26, 100, 200, 15000, 110, 200, true, false},
      {"25 prestige points step by one", false, true, 25, 100, 200, 15000, 101, 200, true, false},
      {"a small gap still steps by one", false, true, 30, 195, 200, 15000, 196, 200, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config->maximumStage = c.maximumStage;
    Boot();
    Place(tower, 1);
    Profile().Prestige.amount = c.prestige;
    SpawnManager::autoAdvance = c.autoAdvance;
    Spawner().currentLevel = c.current;
    Spawner().maximumLevel = c.maximum;
    Spawner().enemyEscaped = c.escaped;
    Spawner().levelTime = 10;
    Spawner().cleanLevelGold = 50;
    Spawner().actualLevelGold = 100;

    std::vector<std::tuple<double, std::int64_t, bool>> completed;
    auto sub = SpawnManager::OnCompletedStage.Subscribe(
        [&](double gps, std::int64_t stage, bool ok) { completed.emplace_back(gps, stage, ok); });
    analytics->records.clear();
    Spawner().StageComplete();

    EXPECT_EQ(Spawner().currentLevel, c.expectCurrent);
    EXPECT_EQ(Spawner().maximumLevel, c.expectMaximum);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], std::make_tuple(10.0, c.current, c.expectSuccess));
    const auto* record = analytics->Last("Stage Complete");
    ASSERT_NE(record, nullptr);
    const engine::AnalyticsParams expected = {{"Stage Number", c.expectCurrent},
                                              {"Success", c.expectSuccess},
                                              {"New Record", c.expectRecord},
                                              {"World Count", std::int64_t{1}},
                                              {"Prestige Points", c.prestige}};
    EXPECT_EQ(record->params, expected);
    // The next stage (or the same one) is set up at once.
    EXPECT_TRUE(log.Contains(fmt::format("Spawning level {0}!", c.expectCurrent)));
    EXPECT_TRUE(Spawner().isActive);
    game.reset();
    SpawnManager::autoAdvance = true;
  }
}

TEST_F(SpawnManagerTest, ABestRateIsKeptAlsoFromAFailedStage) {
  Boot();
  Place(tower, 1);
  std::vector<std::tuple<double, double, std::int64_t>> best;
  auto sub = SpawnManager::OnNewBestGPS.Subscribe(
      [&](double oldBest, double newBest, std::int64_t stage) { best.emplace_back(oldBest, newBest, stage); });
  Spawner().enemyEscaped = true;
  Spawner().levelTime = 4;
  Spawner().cleanLevelGold = 10;
  Spawner().StageComplete();
  EXPECT_EQ(Spawner().bestGPS, 2.5);
  EXPECT_EQ(Spawner().bestGPSstage, 1);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0], std::make_tuple(0.0, 2.5, std::int64_t{1}));
  EXPECT_TRUE(log.Contains("New best GPS on stage 1! 0 -> 2.5"));

  // A slower stage leaves it alone.
  Spawner().levelTime = 10;
  Spawner().cleanLevelGold = 10;
  Spawner().StageComplete();
  EXPECT_EQ(Spawner().bestGPS, 2.5);
  EXPECT_EQ(best.size(), 1u);
}

TEST_F(SpawnManagerTest, ChangingTheStageStaysWithinOneAndTheHighestUnlocked) {
  Boot();
  Place(tower, 1);
  Spawner().maximumLevel = 12;
  Spawner().currentLevel = 4;
  struct Step {
    int change;
    std::int64_t expect;
  };
  for (const Step& s : std::vector<Step>{{-10, 1}, {-1, 1}, {+10, 11}, {+10, 12}, {+1, 12}, {-1, 11}}) {
    Spawner().TryChangeLevel(s.change);
    EXPECT_EQ(Spawner().currentLevel, s.expect) << s.change;
  }
  // A change that lands on the current stage sets nothing up.
  log.Clear();
  Spawner().currentLevel = 12;
  Spawner().TryChangeLevel(+1);
  EXPECT_FALSE(log.Contains("Spawning level"));
}

TEST_F(SpawnManagerTest, KillsPayGoldAndRaiseTheirEventsOnce) {
  enemy->baseHealth = 1201;  // 101 gold at stage 1, 202 paid with the boost on
  Boot();
  Place(tower, 1);
  GameMain::RewardController->boostTimeRemaining = 60;
  std::vector<std::tuple<int, int, bool>> counts;
  int kills = 0;
  auto countSub = SpawnManager::OnUpdateEnemyCount.Subscribe(
      [&](int remaining, int total, bool restart) { counts.emplace_back(remaining, total, restart); });
  auto killSub = SpawnManager::OnEnemyKilled.Subscribe([&](Enemy&) { ++kills; });
  Spawner().SpawnEnemy(enemy);
  Enemy& e = *Spawner().activeEnemies().back();
  const double goldBefore = Profile().Gold.Amount();
  const int remainingBefore = Spawner().enemiesRemaining;
  EXPECT_TRUE(e.TakeDamage(5000, {}));
  EXPECT_FALSE(e.TakeDamage(5000, {}));
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(Spawner().enemiesRemaining, remainingBefore - 1);
  EXPECT_EQ(Profile().Gold.Amount(), goldBefore + 202);
  // The stage's rate measures the kill without the boost; what it actually paid counts with it.
  EXPECT_EQ(Spawner().cleanLevelGold, 101);
  EXPECT_EQ(Spawner().actualLevelGold, 202);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0], std::make_tuple(remainingBefore - 1, Spawner().enemyTotal, false));
}

TEST_F(SpawnManagerTest, AnEnemyWithoutAViewIsSpawnedUnseenWithAWarning) {
  enemy->enemyView.clear();
  Boot();
  Spawner().SpawnEnemy(enemy);
  EXPECT_TRUE(log.ContainsWarning("There is no view setup on enemy template: grunt"));
  ASSERT_EQ(Spawner().activeEnemies().size(), 1u);
  EXPECT_EQ(Spawner().activeEnemies()[0]->view(), nullptr);
}

// The last living enemy escapes at the head of the pass while the rest of the pass's set is already dead
// (killed last frame, still listed): the stage ends once, the next is set up once, the pass ends quietly
// and the rest of the frame still runs.
TEST_F(SpawnManagerTest, AnEscapeThatEndsTheStageInThePassSetsUpTheNextStageOnce) {
  enemy->minAmount = enemy->maxAmount = 1;
  enemy->spawnDelay = 0;
  enemy->baseSpeed = 0;
  config->spawnerDelayBeweenWaves = 0;
  tower->Range = 0.1f;  // never shoots
  Boot();
  Place(tower, 3);
  int completed = 0;
  auto sub = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t, bool ok) {
    ++completed;
    EXPECT_FALSE(ok);
  });
  // Three one-enemy groups spawn one second apart.
  RunSeconds(2.5, 0.1);
  ASSERT_EQ(Spawner().activeEnemies().size(), 3u);
  Spawner().activeEnemies()[1]->TakeDamage(1000, {});
  Spawner().activeEnemies()[2]->TakeDamage(1000, {});
  ASSERT_EQ(Spawner().enemiesRemaining, 1);

  enemy->baseSpeed = 100;  // crosses the 20-unit path in one frame
  log.Clear();
  std::vector<std::tuple<int, int, bool>> counts;
  auto countSub = SpawnManager::OnUpdateEnemyCount.Subscribe(
      [&](int remaining, int total, bool restart) { counts.emplace_back(remaining, total, restart); });
  Frame(0.25);
  // The new stage's count first as a restart, then the same count again for the escape.
  EXPECT_EQ(counts, (std::vector<std::tuple<int, int, bool>>{{3, 3, true}, {3, 3, false}}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log.Count("Spawning level 1!"), 1u);
  // The new stage's first enemy came out in the same frame; nothing of the old stage is left.
  ASSERT_EQ(Spawner().activeEnemies().size(), 1u);
  EXPECT_FALSE(Spawner().activeEnemies()[0]->isDead());
  EXPECT_EQ(Spawner().enemiesRemaining, 3);
  EXPECT_EQ(Spawner().enemyTotal, 3);
}

// The pass tells the search only a step longer than any told before in it, and sweeps its list only
// after a death: the walk sum must come out as if every step were told, and every death, in the pass or
// outside it, must leave the list at the next tick.
TEST_F(SpawnManagerTest, APassTellsTheSearchAsEveryStepWouldAndSweepsEveryDeath) {
  auto still = MakeEnemy("still");
  still->baseSpeed = 0;  // its step of 0 still counts, as the first of the pass
  auto fast = MakeEnemy("fast");
  fast->baseSpeed = 3;
  auto slow = MakeEnemy("slow");
  slow->baseSpeed = 1;
  Boot();  // no tower: nothing spawns but what the test spawns, and nothing has walked yet
  for (const auto& type : {still, fast, slow, fast}) Spawner().SpawnEnemy(type);
  const std::vector<Enemy*> enemies = Spawner().activeEnemies();
  enemies[3]->TakeDamage(0, {TowerProperties::Freeze});  // walks at half speed
  ASSERT_EQ(Spawner().targetSearch().walkSum(), 0);

  TargetSearch everyStep;
  Frame();
  const float dt = engine::Time::deltaTime();
  everyStep.BeginPass();
  for (float d : {0.f, 3 * dt, 1 * dt, 3 * dt * 0.5f}) everyStep.Moved(d);
  everyStep.EndPass();
  EXPECT_EQ(Spawner().targetSearch().walkSum(), everyStep.walkSum());

  enemies[1]->TakeDamage(1e9, {});
  enemies[2]->SelfTerminate();
  ASSERT_EQ(Spawner().activeEnemies().size(), 4u);  // dead ones stay until the next tick's sweep
  Frame();
  everyStep.BeginPass();
  for (float d : {0.f, 3 * dt * 0.5f}) everyStep.Moved(d);
  everyStep.EndPass();
  EXPECT_EQ(Spawner().targetSearch().walkSum(), everyStep.walkSum());
  EXPECT_EQ(Spawner().activeEnemies(), (std::vector<Enemy*>{enemies[0], enemies[3]}));

  // Only the still one is left, and its step of 0 still counts.
  enemies[3]->TakeDamage(1e9, {});
  Frame();
  everyStep.BeginPass();
  everyStep.Moved(0.f);
  everyStep.EndPass();
  EXPECT_EQ(Spawner().targetSearch().walkSum(), everyStep.walkSum());
  EXPECT_EQ(Spawner().activeEnemies(), (std::vector<Enemy*>{enemies[0]}));

  // A step that is no number, between two that are, ends every finding for good.
  auto broken = MakeEnemy("broken");
  broken->baseSpeed = std::nanf("");
  Spawner().SpawnEnemy(broken);
  Spawner().SpawnEnemy(slow);
  Frame();
  EXPECT_EQ(Spawner().targetSearch().walkSum(), std::numeric_limits<double>::infinity());
}

TEST_F(SpawnManagerTest, PrestigeGoesBackToStageOneAndWaitsForATower) {
  Boot();
  Place(tower, 1);
  RunSeconds(3, 0.1);
  Spawner().currentLevel = 9;
  Spawner().maximumLevel = 9;
  Spawner().bestGPS = 77;
  std::vector<std::pair<std::int64_t, std::int64_t>> changes;
  auto sub = SpawnManager::OnChangeStage.Subscribe(
      [&](std::int64_t current, std::int64_t maximum) { changes.emplace_back(current, maximum); });
  Spawner().PrestigeAccount();
  EXPECT_EQ(Spawner().currentLevel, 1);
  EXPECT_EQ(Spawner().maximumLevel, 9);
  EXPECT_EQ(Spawner().bestGPS, 0);
  EXPECT_FALSE(Spawner().gameStarted);
  EXPECT_TRUE(Spawner().activeEnemies().empty());
  EXPECT_EQ(changes, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 9}}));
}

}  // namespace
}  // namespace bastivor::testing_battle
