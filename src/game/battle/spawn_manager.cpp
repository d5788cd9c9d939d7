/*
 * Runs a loop of stages: SetupLevelSpawnQueue clears the field and queues a seeded wave, Tick
 * walks and spawns enemies, and the last kill or escape leads through EnemyRemovedCommon to
 * StageComplete, which sets up the next stage from within that same call. A stage can therefore be
 * replaced in the middle of a pass or a hit. For that reason dead and terminated enemies keep
 * their objects until the end of Tick, where they return to the pool.
 */
#include "game/battle/spawn_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/build_manager.h"
#include "game/battle/waypoints.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"

namespace bastivor {

namespace {
constexpr int kGroupsPerStage = 3;
constexpr float kPauseAfterGroup = 1.0f;
constexpr float kKillStress = 0.1f;
constexpr double kFastAdvancePrestige = 25;
}  // namespace

SpawnManager::SpawnManager(PlayerProfile& profile) : profile_(profile) {
  // While AllTowerCounts is empty the setup call below does nothing; the first deployment starts
  // the stage.
  gameStarted = !BuildManager::AllTowerCounts.empty();
  currentLevel = profile.currentLevel;
  maximumLevel = profile.maximumLevel;
  bestGPS = profile.bestGPS;
  bestGPSstage = profile.bestGPSstage;
  SetupLevelSpawnQueue();
  deploySubscription_ =
      BuildManager::OnDeployTower.Subscribe([this](const TowerTemplatePtr& t) { OnTowerDeployed(t); });
}

SpawnManager::~SpawnManager() = default;

void SpawnManager::OnTowerDeployed(const TowerTemplatePtr&) {
  if (gameStarted) return;
  gameStarted = true;
  SetupLevelSpawnQueue();
}

void SpawnManager::SetupLevelSpawnQueue() {
  if (!gameStarted) return;
  engine::Log::Info("Spawning level {0}!", currentLevel);
  profile_.lifetimeStats.ReachStage(profile_.currentWorld, currentLevel);
  OnChangeStage.Raise(currentLevel, maximumLevel);
  ClearExistingEnemies();
  // The stage number as seed gives a repeated stage the same wave from unchanged content. Seeding
  // after the listeners and views have run keeps draws of theirs from shifting it.
  engine::Random::InitState(static_cast<std::int32_t>(static_cast<std::int32_t>(currentLevel) % 2147483647));
  enemiesRemaining = 0;
  for (int group = 0; group < kGroupsPerStage; ++group) {
    EnemyTemplatePtr type = GetRandomEnemy();
    // Content checks guarantee an eligible type; without one the stage has fewer groups.
    if (!type) continue;
    const std::int32_t count =
        type->minAmount >= type->maxAmount ? type->minAmount : engine::Random::Range(type->minAmount, type->maxAmount);
    if (count <= 0) continue;
    enemiesRemaining += count;
    for (std::int32_t i = 0; i < count; ++i) {
      const bool lastOfGroup = i == count - 1;
      // Three enemies with a delay of 0.5 get waits of 0.5, 0.5 and 1.5.
      spawnEvents_.push_back({type, type->spawnDelay + (lastOfGroup ? kPauseAfterGroup : 0.f)});
    }
  }
  enemyTotal = enemiesRemaining;
  isActive = true;
  const GameConfigTemplate* config = GameMain::GameConfig();
  nextSpawn = config ? config->SpawnerDelayBetweenWaves() : 0.f;
  OnUpdateEnemyCount.Raise(enemiesRemaining, enemyTotal, true);
}

EnemyTemplatePtr SpawnManager::GetRandomEnemy() const {
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config) return nullptr;
  // Counted first and picked by position, so no list is built per draw.
  std::int32_t eligible = 0;
  for (const auto& row : config->EnemyTemplates()) {
    if (row.LevelIntroduced <= currentLevel) ++eligible;
  }
  if (eligible == 0) {
    engine::Log::Warning("No enemy type is introduced by stage {0}", currentLevel);
    return nullptr;
  }
  std::int32_t pick = engine::Random::Range(0, eligible);
  for (const auto& row : config->EnemyTemplates()) {
    // Only eligible rows count pick down: with rows introduced at 1, 9 and 2 on stage 5, a pick of
    // 1 takes the third.
    if (row.LevelIntroduced <= currentLevel && pick-- == 0) return row.EnemyTemplate;
  }
  return nullptr;
}

void SpawnManager::ClearExistingEnemies() {
  // Terminated enemies keep their objects until the end of the next enemy pass, as dead ones do, so
  // the pass or splash running now sees them dead rather than reused.
  for (Enemy* enemy : activeEnemies_) {
    enemy->SelfTerminate();
    enemy->inActiveList_ = false;
    pendingRelease_.push_back(enemy);
  }
  // Stops a pass running in Tick, whose list is emptied below.
  ++clearCount_;
  isActive = false;
  activeEnemies_.clear();
  spawnEvents_.clear();
  levelTime = 0;
  enemiesRemaining = 0;
  cleanLevelGold = 0;
  actualLevelGold = 0;
  enemyEscaped = false;
}

void SpawnManager::Tick() {
  levelTime += engine::Time::deltaTime();
  // The set present now; a stage end inside an enemy's tick clears the list, and what is left of the set
  // is then dead and would do nothing.
  const std::size_t count = activeEnemies_.size();
  const std::uint64_t clears = clearCount_;
  targetSearch_.BeginPass();
  Enemy::PassSteps steps;
  // Nothing joins the list during the pass, and a clear keeps its storage, so its start stays put.
  Enemy* const* const enemies = activeEnemies_.data();
  for (std::size_t i = 0; i < count && clearCount_ == clears; ++i) enemies[i]->TickInPass(steps);
  // Nothing looks at the search during the pass, so it hears of the steps at the end.
  if (steps.notANumber) targetSearch_.Moved(std::numeric_limits<float>::quiet_NaN());
  if (steps.longest >= 0) targetSearch_.Moved(steps.longest);
  targetSearch_.EndPass();
  // Spawning after the pass means a new enemy takes its first step next frame. A stage set up
  // during the pass already counts down here.
  if (isActive) CheckSpawnTime();
  // Most frames nobody died, and the list stays as it is.
  if (deathsToSweep_) {
    deathsToSweep_ = false;
    // The erase keeps the survivors in spawn order, which FindTarget's choice of the first in
    // range depends on.
    std::erase_if(activeEnemies_, [this](Enemy* enemy) {
      if (!enemy->isDead()) return false;
      ReleaseEnemy(*enemy);
      return true;
    });
  }
  if (!pendingRelease_.empty()) {
    // A clear moved these out of activeEnemies_, so the sweep above cannot have released them as
    // well.
    for (Enemy* enemy : pendingRelease_) ReleaseEnemy(*enemy);
    pendingRelease_.clear();
  }
}

void SpawnManager::CheckSpawnTime() {
  nextSpawn -= engine::Time::deltaTime();
  if (nextSpawn > 0) return;
  if (spawnEvents_.empty()) {
    isActive = false;
    return;
  }
  SpawnEvent event = std::move(spawnEvents_.front());
  spawnEvents_.pop_front();
  // Set afresh, not added to: time past zero is dropped, and a long frame spawns one enemy, not
  // several.
  nextSpawn = event.spawnDelay;
  SpawnEnemy(event.enemyTemplate);
  if (spawnEvents_.empty()) {
    engine::Log::Info("Spawning Finished");
    // Ends the spawning, not the stage: the enemies still alive decide that through
    // enemiesRemaining.
    isActive = false;
  }
}

void SpawnManager::SpawnEnemy(const EnemyTemplatePtr& enemyTemplate) {
  const glm::vec3 position = Waypoints::SpawnPoint;
  const double healthMultiplier = CalcUtils::GetMonsterHealthMultiplier(currentLevel);
  std::unique_ptr<EnemyViewHook> view;
  if (enemyTemplate->enemyView.empty()) {
    engine::Log::Warning("There is no view setup on enemy template: {0}", enemyTemplate->name);
  } else if (BattleViewFactory* views = BattleHooks::Installed().views) {
    view = views->CreateEnemyView(enemyTemplate->enemyView, position);
  }
  Enemy& enemy = AcquireEnemy();
  // Gives the search a new spawn key, ending findings that held only until the next enemy appears.
  targetSearch_.Spawned(position);
  enemy.Reset(enemyTemplate, std::move(view), position, healthMultiplier, this);
  enemy.inActiveList_ = true;
  activeEnemies_.push_back(&enemy);
}

void SpawnManager::EnemyKilled(Enemy& enemy, const CalcUtils::KillGold& gold) {
  // An enemy of a cleared stage must not touch the new stage's count or gold.
  if (!enemy.inActiveList_ || enemy.owner_ != this) return;
  --enemiesRemaining;
  // Base gold feeds the record rate, paid gold the rate reported for the completed stage.
  cleanLevelGold += gold.base;
  actualLevelGold += gold.paid;
  const GameConfigTemplate* config = GameMain::GameConfig();
  BattleViewFactory* views = BattleHooks::Installed().views;
  if (config && config->showGoldNumbersUI && views) {
    // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
    views->ShowGoldNumber(config->GoldNumberUI(), enemy.position(), '+' + CalcUtils::FormatNumber(gold.paid, true));
  }
  profile_.Gold.AddCurrency(gold.paid);
  profile_.lifetimeStats.CountKill();
  OnEnemyKilled.Raise(enemy);
  if (CameraShakeHook* shake = BattleHooks::Installed().cameraShake) shake->InduceStress(kKillStress);
  // Last, because it may complete the stage and reset the totals; this kill's gold has to be in
  // them by then.
  EnemyRemovedCommon();
}

void SpawnManager::EnemyEscaped(Enemy& enemy) {
  if (!enemy.inActiveList_ || enemy.owner_ != this) return;
  enemyEscaped = true;
  --enemiesRemaining;
  profile_.lifetimeStats.CountEscape();
  OnEnemyEscaped.Raise(enemy);
  EnemyRemovedCommon();
}

void SpawnManager::EnemyRemovedCommon() {
  if (enemiesRemaining == 0) StageComplete();
  // After StageComplete this reports the new stage's counts, as the old ones are already replaced.
  OnUpdateEnemyCount.Raise(enemiesRemaining, enemyTotal, false);
}

void SpawnManager::StageComplete() {
  const double gps = cleanLevelGold / static_cast<double>(levelTime);
  if (bestGPS < gps) {
    // Raised before bestGPS changes, so listeners get the old rate and the new.
    OnNewBestGPS.Raise(bestGPS, gps, currentLevel);
    engine::Log::Info("New best GPS on stage {0}! {1} -> {2}", currentLevel, bestGPS, gps);
    bestGPS = gps;
    bestGPSstage = currentLevel;
    profile_.lifetimeStats.NoteGoldRate(gps);
  }
  OnCompletedStage.Raise(actualLevelGold / static_cast<double>(levelTime), currentLevel, !enemyEscaped);
  bool successful = false;
  bool newRecord = false;
  if (!enemyEscaped) {
    const GameConfigTemplate* config = GameMain::GameConfig();
    const std::int64_t maximumStage = config ? config->maximumStage : std::numeric_limits<std::int64_t>::max();
    // Unlocking comes before advancing, since the advance is capped at maximumLevel: clearing 7 of
    // 7 raises the maximum to 8 and lets the stage move on to 8.
    if (currentLevel == maximumLevel && currentLevel < maximumStage) {
      ++maximumLevel;
      newRecord = true;
    }
    if (autoAdvance) {
      std::int64_t step = 1;
      if (profile_.Prestige.Amount() > kFastAdvancePrestige) {
        // A tenth of the gap, rounded down and at least 1: on stage 15 with 50 unlocked the step
        // is 3, with 20 unlocked it is 1.
        const float gap = static_cast<float>(maximumLevel - currentLevel) * 0.1f;
        step = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(gap)));
      }
      currentLevel = std::min(currentLevel + step, maximumLevel);
    }
    successful = true;
  }
  SendStageAnalytics(currentLevel, successful, newRecord);
  SetupLevelSpawnQueue();
}

void SpawnManager::SendStageAnalytics(std::int64_t level, bool successful, bool newRecord) {
  engine::Analytics::CustomEvent("Stage Complete", {{"Stage Number", level},
                                                    {"Success", successful},
                                                    {"New Record", newRecord},
                                                    {"World Count", profile_.currentWorld},
                                                    {"Prestige Points", profile_.Prestige.Amount()}});
}

void SpawnManager::TryChangeLevel(int change) {
  // From stage 5 with 8 unlocked, -10 gives 1 and +10 gives 8. A target equal to the current stage
  // returns without restarting it.
  std::int64_t target = currentLevel + change;
  if (target < 2) target = 1;
  target = std::min(target, maximumLevel);
  if (target == currentLevel) return;
  currentLevel = target;
  SetupLevelSpawnQueue();
}

void SpawnManager::PrestigeAccount() {
  currentLevel = 1;
  bestGPS = 0;
  bestGPSstage = 1;
  ClearExistingEnemies();
  // The next deployed tower starts the stage through OnTowerDeployed; until then setup returns
  // early, so the stage change is raised here by hand. maximumLevel is kept.
  gameStarted = false;
  OnChangeStage.Raise(currentLevel, maximumLevel);
}

Enemy& SpawnManager::AcquireEnemy() {
  if (freeEnemies_.empty()) {
    // Each enemy is allocated on its own, so pointers in the lists and handles stay valid when
    // pool_ grows.
    pool_.push_back(std::make_unique<Enemy>());
    return *pool_.back();
  }
  Enemy* enemy = freeEnemies_.back();
  freeEnemies_.pop_back();
  return *enemy;
}

void SpawnManager::ReleaseEnemy(Enemy& enemy) {
  // Release bumps the generation, so old handles are stale before the object can be handed out
  // again.
  enemy.Release();
  freeEnemies_.push_back(&enemy);
}

}  // namespace bastivor
