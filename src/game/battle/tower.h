// The simulated body of one placed tower: keeps or picks a target in range (sticky, oldest first),
// counts down its cooldown and fires projectiles, which it owns and ticks. Levels set its damage.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "game/battle/enemy_handle.h"
#include "game/battle/target_search.h"
#include "game/battle/tower_projectile.h"
#include "game/battle/tower_view_hook.h"
#include "game/core/config_types.h"
#include "game/core/tower_template.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class BuildNode;

class Tower {
 public:
  Tower(TowerTemplatePtr towerTemplate, const BuildNode& buildNode, std::int32_t buildNodeIndex, std::int32_t level);
  ~Tower();
  Tower(const Tower&) = delete;
  Tower& operator=(const Tower&) = delete;

  void Tick();
  // Tick would change nothing this frame: no target, no shot in flight, ready to fire, no view to
  // tell, and `search` (the spawn manager's, none without one) knows no enemy can be in range. Most
  // towers wait like this most frames.
  bool Waiting(const TargetSearch* search) const { return idle_ && (!search || search->IsQuiet(quiet_)); }
  void UpdateTarget();
  void UpdateShot();
  void Shoot();
  // Attack speed and hit effects from the type and the current upgrades.
  void SetupGameplayStats();
  // The caller has charged the price.
  void GainLevels(std::int32_t additionalLevels);
  void DeleteProjectile(TowerProjectile& towerProjectile);
  // Its visual and its shots in flight go; the shots deal no damage.
  void DeleteTower();
  void SetView(std::unique_ptr<TowerViewHook> towerView);
  void InstantiateView();
  TowerProfile GetTowerProfile() const;

  const TowerTemplatePtr& towerTemplate() const { return towerTemplate_; }
  const glm::vec3& position() const { return position_; }
  std::int32_t buildNodeIndex() const { return buildNodeIndex_; }
  std::int32_t Level() const { return level_; }
  Enemy* currentTarget() const { return currentTarget_.Get(); }
  float currentCooldown() const { return currentCooldown_; }
  float attackCooldown() const { return attackCooldown_; }
  const std::vector<::bastivor::TowerProperties>& TowerProperties() const { return towerProperties_; }
  const std::vector<TowerProjectile>& myProjectiles() const { return myProjectiles_; }
  TowerViewHook* towerView() const { return towerView_.get(); }
  // Stable for the run; lets others refer to a tower that may be sold meanwhile.
  std::uint64_t id() const { return id_; }

  // Where the walk sum ends the wait of a tower that waits.
  double quietUntil() const { return quiet_.until; }
  // Whether the build manager visits this tower every frame; one it does not visit, changed outside
  // its tick in a way that may end its wait, stirs, and the manager looks at every tower again.
  void SetScheduled(bool scheduled) { scheduled_ = scheduled; }
  static inline bool Stirred = true;

 private:
  void TickProjectiles();
  void DropFinishedProjectiles();
  // glm::distance(position_, at) > range, most often without the square root.
  bool OutOfRange(const glm::vec3& at) const;
  // The target is gone or out of range: the oldest enemy in range instead, or none.
  Enemy* Retarget();
  // Called by whatever may end a wait outside a tick: the build manager must look at this tower again.
  void Stir() {
    if (!scheduled_) Stirred = true;
  }
  // No target, no shot in flight, ready to fire and no view: what a tick leaves a waiting tower in.
  void NoteIdle() {
    idle_ = currentTarget_.IsCleared() && myProjectiles_.empty() && !towerView_ && currentCooldown_ == attackCooldown_;
  }

  std::unique_ptr<TowerViewHook> towerView_;
  TowerTemplatePtr towerTemplate_;
  glm::vec3 position_;
  std::int32_t buildNodeIndex_;
  std::int32_t level_;
  float range_;
  // Range squared with a margin either side for the rounding; NaN where range squared loses its
  // precision, so that the square root decides.
  float surelyInSquared_;
  float surelyOutSquared_;
  EnemyHandle currentTarget_;
  TargetSearch::Quiet quiet_;  // how long no enemy can come into range, from the last search
  float currentCooldown_ = 0;
  float attackCooldown_ = 0;
  std::vector<::bastivor::TowerProperties> towerProperties_;
  std::vector<TowerProjectile> myProjectiles_;
  std::uint64_t id_;
  bool ticking_ = false;
  bool scheduled_ = false;
  // Kept by NoteIdle after each tick and cleared by whatever else changes those fields, so the
  // frame's pass over the towers reads one flag.
  bool idle_ = false;

  static inline std::uint64_t nextId_ = 0;
};

// Every tower that does not wait ticks every frame: defined here so that the build manager's pass takes
// it in without a call.
inline void Tower::Tick() {
  UpdateTarget();
  UpdateShot();
  // Most towers have no shot in flight most frames; that frame stays short.
  if (!myProjectiles_.empty()) TickProjectiles();
  NoteIdle();
}

inline bool Tower::OutOfRange(const glm::vec3& at) const {
  const glm::vec3 d = at - position_;
  const float squared = glm::dot(d, d);
  // The root is rounded correctly, so a squared distance well inside or well outside range squared
  // decides as it would.
  if (squared <= surelyInSquared_) return false;
  if (squared >= surelyOutSquared_) return true;
  return std::sqrt(squared) > range_;
}

inline void Tower::UpdateTarget() {
  Enemy* target = currentTarget_.Get();
  if (!target || target->isDead() || OutOfRange(target->position())) target = Retarget();
  if (towerView_) towerView_->TrackTarget(target);
}

inline void Tower::UpdateShot() {
  currentCooldown_ += engine::Time::deltaTime();
  if (currentCooldown_ < attackCooldown_) return;
  if (currentTarget_) {
    currentCooldown_ -= attackCooldown_;
    Shoot();
  } else {
    currentCooldown_ = attackCooldown_;
  }
}

inline void Tower::TickProjectiles() {
  // The shots present now; each that hits marks itself finished and is dropped after the pass.
  // Most frames none hits, and the list is left as it is.
  // Nothing fires from this tower during its own pass, so the list does not move meanwhile.
  ticking_ = true;
  bool anyFinished = false;
  for (TowerProjectile *shot = myProjectiles_.data(), *end = shot + myProjectiles_.size(); shot != end; ++shot) {
    shot->Tick();
    anyFinished |= shot->isFinished();
  }
  ticking_ = false;
  if (anyFinished) DropFinishedProjectiles();
}

}  // namespace bastivor
