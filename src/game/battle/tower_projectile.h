// One shot in flight: carries the damage fixed when it was fired, flies homing after its target or
// lobbed at the point where the target stood, and on arrival hurts its target or everything within
// the splash radius. Owned by its tower, which ticks it.
#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "game/battle/enemy_handle.h"
#include "game/battle/projectile_view_hook.h"
#include "game/core/tower_template.h"

namespace bastivor {

class Tower;

class TowerProjectile {
 public:
  TowerProjectile(Tower* tower, const glm::vec3& spawnPosition, Enemy* targetEnemy, TowerTemplatePtr towerTemplate,
                  double currentDamage);
  TowerProjectile(TowerProjectile&&) noexcept = default;
  TowerProjectile& operator=(TowerProjectile&&) noexcept = default;

  void InstantiateView(const std::string& projectileView);
  void Tick();
  void HitSomething();
  void ApplyHit(Enemy* enemy);
  void DeleteProjectile();

  const glm::vec3& position() const { return position_; }
  const glm::vec3& targetPosition() const { return targetPosition_; }
  Enemy* targetEnemy() const { return targetEnemy_.Get(); }
  double currentDamage() const { return currentDamage_; }
  bool trackTarget() const { return trackTarget_; }
  ProjectileViewHook* view() const { return view_.get(); }
  // Set once the shot has hit (or its tower went); the tower drops it after its pass.
  bool isFinished() const { return finished_; }

 private:
  friend class Tower;

  glm::vec3 position_;
  Tower* tower_;
  EnemyHandle targetEnemy_;
  TowerTemplatePtr towerTemplate_;
  float speed_;  // the type's projectile speed, read every frame
  double currentDamage_;
  std::unique_ptr<ProjectileViewHook> view_;
  glm::vec3 targetPosition_;
  bool trackTarget_;
  // A lobbed shot's position runs linearly from the muzzle to the aim point on game time, so it lands
  // exactly when its arc does.
  glm::vec3 lobStart_;
  float lobDuration_ = 0;
  float lobElapsed_ = 0;
  bool finished_ = false;
};

// Every shot in flight moves every frame: defined here so that its tower's pass takes it in without a call.
inline void TowerProjectile::Tick() {
  if (finished_) return;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 aim = targetPosition_ - position_;
  const float step = speed_ * dt;
  const float aimLength = glm::length(aim);
  if (trackTarget_) {
    if (Enemy* enemy = targetEnemy_.Get()) targetPosition_ = enemy->position();
    if (aimLength > 0) position_ += aim / aimLength * step;
    if (view_) view_->NewPosition(position_, targetPosition_);
  }
  if (aimLength <= step) {
    HitSomething();
    return;
  }
  if (!trackTarget_) {
    // The interpolation runs after the frame's flight step, as a tween would.
    lobElapsed_ += dt;
    const float t = lobDuration_ > 0 ? std::min(lobElapsed_ / lobDuration_, 1.f) : 1.f;
    position_ = lobStart_ + (targetPosition_ - lobStart_) * t;
  }
}

}  // namespace bastivor
