// Runs the stages: builds each stage's seeded wave of three groups, spawns it on its schedule, walks
// the enemies, pays kills, and at the stage's end measures gold per second, unlocks, advances or
// repeats. Owns the enemies of the stage in a pool that is reused, so a frame allocates nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/enemy.h"
#include "game/battle/spawn_event.h"
#include "game/battle/target_search.h"
#include "game/core/tower_template.h"
#include "game/economy/calc_utils.h"

namespace bastivor {

class PlayerProfile;

class SpawnManager {
 public:
  explicit SpawnManager(PlayerProfile& profile);
  ~SpawnManager();
  SpawnManager(const SpawnManager&) = delete;
  SpawnManager& operator=(const SpawnManager&) = delete;

  void Tick();
  // Pays the kill's gold, worked out once by the enemy that died.
  void EnemyKilled(Enemy& enemy, const CalcUtils::KillGold& gold);
  void EnemyEscaped(Enemy& enemy);
  // The stage display's steps: -10, -1, +1, +10.
  void TryChangeLevel(int change);
  void PrestigeAccount();
  void OnTowerDeployed(const TowerTemplatePtr& towerTemplate);

  void SetupLevelSpawnQueue();
  void ClearExistingEnemies();
  EnemyTemplatePtr GetRandomEnemy() const;
  void CheckSpawnTime();
  void SpawnEnemy(const EnemyTemplatePtr& enemyTemplate);
  void EnemyRemovedCommon();
  void StageComplete();
  void SendStageAnalytics(std::int64_t level, bool successful, bool newRecord);

  // In spawn order. Dead enemies stay until the end of the frame's pass.
  const std::vector<Enemy*>& activeEnemies() const { return activeEnemies_; }
  // A tower's new target: the first of activeEnemies() alive and closer than `range` to `centre`.
  // `quiet` is the tower's own: a search that finds nothing notes there how long it may skip the next.
  Enemy* FindTarget(const glm::vec3& centre, float range, TargetSearch::Quiet& quiet) const {
    if (targetSearch_.IsQuiet(quiet)) return nullptr;
    return targetSearch_.FirstInRange(activeEnemies_, centre, range, quiet);
  }
  const TargetSearch& targetSearch() const { return targetSearch_; }
  // Each enemy of this manager tells it of its steps.
  TargetSearch& targetSearch() { return targetSearch_; }
  const std::deque<SpawnEvent>& spawnEvents() const { return spawnEvents_; }
  // Counts stage resets. A pass over the enemies that sees it change stops: the rest of its starting
  // set was terminated and would do nothing.
  std::uint64_t ClearCount() const { return clearCount_; }
  // One of this manager's enemies died: the frame's sweep has something to take out.
  void NoteDeath() { deathsToSweep_ = true; }

  float nextSpawn = 0;
  bool isActive = false;
  bool gameStarted = false;
  std::int32_t enemyTotal = 0;
  std::int32_t enemiesRemaining = 0;
  bool enemyEscaped = false;
  std::int64_t currentLevel = 1;
  std::int64_t maximumLevel = 1;
  double bestGPS = 0;
  std::int64_t bestGPSstage = 1;
  float levelTime = 0;
  double cleanLevelGold = 0;
  double actualLevelGold = 0;
  static inline bool autoAdvance = true;

  static inline engine::Event<Enemy&> OnEnemyKilled;
  static inline engine::Event<Enemy&> OnEnemyEscaped;
  static inline engine::Event<double, double, std::int64_t> OnNewBestGPS;
  static inline engine::Event<double, std::int64_t, bool> OnCompletedStage;
  static inline engine::Event<std::int64_t, std::int64_t> OnChangeStage;
  static inline engine::Event<std::int32_t, std::int32_t, bool> OnUpdateEnemyCount;

 private:
  Enemy& AcquireEnemy();
  void ReleaseEnemy(Enemy& enemy);

  PlayerProfile& profile_;
  std::vector<Enemy*> activeEnemies_;
  std::deque<SpawnEvent> spawnEvents_;
  std::vector<std::unique_ptr<Enemy>> pool_;  // every enemy object ever made; never shrinks
  std::vector<Enemy*> freeEnemies_;
  std::vector<Enemy*> pendingRelease_;  // terminated by a stage reset, not yet back in the pool
  std::uint64_t clearCount_ = 0;
  bool deathsToSweep_ = false;
  TargetSearch targetSearch_;
  engine::Subscription deploySubscription_;
};

}  // namespace bastivor
