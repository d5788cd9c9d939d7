// The simulated body of one enemy of the current stage: walks the path at its type's speed, is slowed
// by freezing hits, loses health to hits and leaves the stage killed, escaped or terminated.
// Enemies live in their SpawnManager's pool and are reused; a generation count tells handles apart.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "game/battle/enemy_view_hook.h"
#include "game/battle/target_search.h"
#include "game/core/config_types.h"
#include "game/core/enemy_template.h"

namespace bastivor {

class SpawnManager;

class Enemy {
 public:
  Enemy() = default;
  Enemy(EnemyTemplatePtr enemyTemplate, std::unique_ptr<EnemyViewHook> view, const glm::vec3& position,
        double healthMultiplier, SpawnManager* owner = nullptr);
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;

  void Tick();
  // The longest step of a pass, for its search: the pass tells the search once, at its end, which
  // changes nothing for it (only a pass's longest step counts, and a step that is no number ends
  // everything).
  struct PassSteps {
    float longest = -1.f;  // below every step: even a pass of steps of 0 is told
    bool notANumber = false;
  };
  // Tick inside the spawn manager's pass: the step goes into `steps` instead of to the search.
  void TickInPass(PassSteps& steps);
  void MoveDistance(float distance);
  bool GetNextWaypoint();
  // False when the enemy was already dead, and then nothing happens.
  bool TakeDamage(double damage, const std::vector<TowerProperties>& properties);
  void SelfTerminate();

  const EnemyTemplatePtr& enemyTemplate() const { return enemyTemplate_; }
  const glm::vec3& position() const { return position_; }
  const glm::vec3& destination() const { return destination_; }
  std::int32_t waypointIndex() const { return waypointIndex_; }
  double totalHealth() const { return totalHealth_; }
  double currentHealth() const { return currentHealth_; }
  bool isDead() const { return isDead_; }
  float frostDuration() const { return frostDuration_; }
  EnemyViewHook* view() const { return view_.get(); }

  // Bumped each time the pool hands this object to a new enemy or takes it back.
  std::uint32_t generation() const { return generation_; }

 private:
  friend class SpawnManager;
  static constexpr float kFrozenSpeedFactor = 0.5f;

  void Walk(float distance);
  // Walk without telling the search.
  void Follow(float distance);
  // How far this frame takes the enemy; counts down its freeze.
  float FrameDistance();
  // Makes this pooled object a new enemy, as the constructor would.
  void Reset(EnemyTemplatePtr enemyTemplate, std::unique_ptr<EnemyViewHook> view, const glm::vec3& position,
             double healthMultiplier, SpawnManager* owner);
  void Release();
  // Dead from now on; the owner sweeps its list at the end of the frame.
  void Die();

  EnemyTemplatePtr enemyTemplate_;
  std::unique_ptr<EnemyViewHook> view_;
  // The owner's target search, told of every step.
  TargetSearch* walkSearch_ = nullptr;
  glm::vec3 position_{0.f};
  glm::vec3 destination_{0.f};
  std::int32_t waypointIndex_ = 0;
  double totalHealth_ = 0;
  double currentHealth_ = 0;
  bool isDead_ = true;
  float frostDuration_ = 0;
  SpawnManager* owner_ = nullptr;
  std::uint32_t generation_ = 0;
  bool inActiveList_ = false;
};

// Every enemy walks every frame: defined here so that the spawn manager's pass takes it in without a call.
inline void Enemy::Follow(float distance) {
  for (;;) {
    const glm::vec3 toDestination = destination_ - position_;
    const float length = glm::length(toDestination);
    if (distance >= length) {
      position_ = destination_;
      if (!GetNextWaypoint()) return;
      distance -= length;
      continue;
    }
    position_ += toDestination / length * distance;
    return;
  }
}

inline void Enemy::Walk(float distance) {
  if (walkSearch_) walkSearch_->Moved(distance);
  Follow(distance);
}

inline float Enemy::FrameDistance() {
  const float dt = engine::Time::deltaTime();
  float distance = enemyTemplate_->baseSpeed * dt;
  if (frostDuration_ > 0) {
    frostDuration_ -= dt;
    distance *= kFrozenSpeedFactor;
    if (frostDuration_ <= 0 && view_) view_->EndFreeze();
  }
  return distance;
}

inline void Enemy::Tick() {
  if (isDead_) return;
  Walk(FrameDistance());
  if (view_) view_->UpdatePosition(position_, destination_);
}

inline void Enemy::TickInPass(PassSteps& steps) {
  if (isDead_) return;
  const float distance = FrameDistance();
  const float far = std::abs(distance);
  if (!(far <= steps.longest)) {
    if (far > steps.longest) {
      steps.longest = far;
    } else {
      steps.notANumber = true;
    }
  }
  Follow(distance);
  if (view_) view_->UpdatePosition(position_, destination_);
}

}  // namespace bastivor
