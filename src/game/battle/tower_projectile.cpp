/*
 * Sets up a shot, gives it its view and sounds, and settles its arrival. The inline Tick moves it
 * and calls HitSomething once the aim point is within one step; damage goes through ApplyHit, and
 * the tower then marks the shot finished and drops it.
 */
#include "game/battle/tower_projectile.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "game/battle/battle_hooks.h"
#include "game/battle/spawn_manager.h"
#include "game/battle/tower.h"
#include "game/core/game_main.h"

namespace bastivor {

namespace {
constexpr float kLobHeight = 2.0f;
}

// The later members read towerTemplate_, not the moved-from parameter, so it must stay declared
// before them. Without a target the shot aims at its own start.
TowerProjectile::TowerProjectile(Tower* tower, const glm::vec3& spawnPosition, Enemy* targetEnemy,
                                 TowerTemplatePtr towerTemplate, double currentDamage)
    : position_(spawnPosition),
      tower_(tower),
      targetEnemy_(targetEnemy),
      towerTemplate_(std::move(towerTemplate)),
      speed_(towerTemplate_->ProjectileSpeed),
      currentDamage_(currentDamage),
      targetPosition_(targetEnemy ? targetEnemy->position() : spawnPosition),
      trackTarget_(towerTemplate_->TrackTarget),
      lobStart_(spawnPosition) {
  if (!trackTarget_) {
    // A distance of 6 at speed 3 takes 2 s; a duration of 0 makes Tick put the shot on its aim
    // point at once.
    lobDuration_ = speed_ > 0 ? glm::distance(spawnPosition, targetPosition_) / speed_ : 0.f;
  }
}

void TowerProjectile::InstantiateView(const std::string& projectileView) {
  const BattleHooks& hooks = BattleHooks::Installed();
  if (hooks.views && !projectileView.empty()) {
    view_ = hooks.views->CreateProjectileView(projectileView, position_);
    if (view_ && !trackTarget_) view_->Jump(targetPosition_, kLobHeight, lobDuration_);
  }
  if (!towerTemplate_->fireSFX.empty() && hooks.audio) hooks.audio->PlayAudio(towerTemplate_->fireSFX, position_);
}

void TowerProjectile::HitSomething() {
  const float splash = towerTemplate_->SplashRadius;
  if (splash <= 0) {
    ApplyHit(targetEnemy_.Get());
  } else if (const SpawnManager* spawner = GameMain::SpawnManager) {
    // The set present now; a kill that ends the stage clears it, and the rest is then dead anyway.
    const auto& enemies = spawner->activeEnemies();
    const std::size_t count = enemies.size();
    const std::uint64_t clears = spawner->ClearCount();
    // The clear count is tested before each read, because after a clear the index no longer points
    // into this set.
    for (std::size_t i = 0; i < count && spawner->ClearCount() == clears; ++i) {
      Enemy* enemy = enemies[i];
      if (glm::distance(enemy->position(), position_) <= splash) ApplyHit(enemy);
    }
  }
  const BattleHooks& hooks = BattleHooks::Installed();
  if (!towerTemplate_->hitSFX.empty() && hooks.audio) hooks.audio->PlayAudio(towerTemplate_->hitSFX, position_);
  if (view_) {
    if (!towerTemplate_->ImpactParticles.empty() && hooks.views) {
      hooks.views->SpawnEffect(towerTemplate_->ImpactParticles, position_);
    }
    view_->Delete();
  }
  // Must stay last: outside the tower's pass this call destroys the shot itself.
  if (tower_) tower_->DeleteProjectile(*this);
}

// Damage dates from the firing, but the hit effects are the tower's current ones.
void TowerProjectile::ApplyHit(Enemy* enemy) {
  if (enemy && tower_) enemy->TakeDamage(currentDamage_, tower_->TowerProperties());
}

void TowerProjectile::DeleteProjectile() {
  view_.reset();
  finished_ = true;
}

}  // namespace bastivor
