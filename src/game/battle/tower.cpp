/*
 * Carries out what a tower does besides its steady per-frame checks: set-up, finding a new target,
 * firing, levelling and removal. The inline tick calls Retarget when the target is lost and Shoot
 * when the cooldown is full; shots join myProjectiles_ and leave it once finished. Changes that
 * may end a wait call Stir and then clear or recompute idle_, so that the build manager's pass
 * does not skip a tower with work to do.
 */
#include "game/battle/tower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/build_node.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"

namespace bastivor {

namespace {
constexpr std::size_t kProjectileReserve = 8;
}  // namespace

Tower::Tower(TowerTemplatePtr towerTemplate, const BuildNode& buildNode, std::int32_t buildNodeIndex,
             std::int32_t level)
    : towerTemplate_(std::move(towerTemplate)),
      position_(buildNode.position()),
      buildNodeIndex_(buildNodeIndex),
      level_(level),
      range_(towerTemplate_->Range),
      id_(++nextId_) {
  // Below 1e-6 range squared loses its precision; NaNs fall through to the root as well.
  const bool squareHolds = range_ >= 1e-6f && range_ <= 1e18f;
  // A range of 3 squares to 9: squared distances up to about 8.99991 are in and from about 9.00009
  // out, and only those between need the root.
  const float rangeSquared = range_ * range_;
  surelyInSquared_ = squareHolds ? rangeSquared * 0.99999f : std::nanf("");
  surelyOutSquared_ = squareHolds ? rangeSquared * 1.00001f : std::nanf("");
  myProjectiles_.reserve(kProjectileReserve);
  SetupGameplayStats();
  Stirred = true;  // a tower more
}

// A tower less.
Tower::~Tower() { Stirred = true; }

// A speed of 2 gives a cooldown of 0.5 s. The time already counted is kept; if it no longer equals
// the cooldown, NoteIdle ends the wait and ticking evens them out.
void Tower::SetupGameplayStats() {
  Stir();
  attackCooldown_ = 1.f / CalcUtils::GetTowerSpeed(*towerTemplate_);
  towerProperties_ = towerTemplate_->TowerProperties;
  NoteIdle();
}

void Tower::DropFinishedProjectiles() {
  std::erase_if(myProjectiles_, [](const TowerProjectile& p) { return p.isFinished(); });
}

// The old handle is cleared first, so a failed search leaves no target.
Enemy* Tower::Retarget() {
  Stir();
  currentTarget_.Reset();
  // Sticky: a new target is looked for only when the old one is gone; the oldest in range is taken.
  Enemy* target = GameMain::SpawnManager ? GameMain::SpawnManager->FindTarget(position_, range_, quiet_) : nullptr;
  if (target) {
    currentTarget_ = EnemyHandle(target);
    idle_ = false;
  }
  return target;
}

void Tower::Shoot() {
  Stir();
  glm::vec3 muzzle = position_;
  if (towerView_) {
    if (auto marker = towerView_->MuzzlePosition()) muzzle = *marker;
  }
  const double damage = CalcUtils::GetTowerDamage(*towerTemplate_, level_);
  // UpdateShot runs before TickProjectiles, so the new shot takes its first step in the same tick.
  myProjectiles_.emplace_back(this, muzzle, currentTarget_.Get(), towerTemplate_, damage);
  idle_ = false;
  if (towerView_) myProjectiles_.back().InstantiateView(towerTemplate_->TowerProjectileView);
}

// Summed in 64 bits so that the cap comes before any overflow. No Stir is needed: a level changes
// damage, not whether the tower may wait.
void Tower::GainLevels(std::int32_t additionalLevels) {
  const std::int64_t wanted = static_cast<std::int64_t>(level_) + additionalLevels;
  level_ = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, towerTemplate_->maximumLevel));
  if (towerView_) towerView_->OnLevelUp();
}

// A shot that hits calls this from inside TickProjectiles, where erasing would shift the list
// under the loop. Outside a pass the shot is destroyed here, and the reference with it.
void Tower::DeleteProjectile(TowerProjectile& towerProjectile) {
  towerProjectile.DeleteProjectile();
  if (!ticking_) DropFinishedProjectiles();
}

void Tower::DeleteTower() {
  Stir();
  towerView_.reset();
  for (TowerProjectile& projectile : myProjectiles_) projectile.DeleteProjectile();
  myProjectiles_.clear();
  NoteIdle();
}

void Tower::SetView(std::unique_ptr<TowerViewHook> towerView) {
  Stir();
  towerView_ = std::move(towerView);
  if (towerView_) towerView_->SetOwner(this);
  NoteIdle();
}

void Tower::InstantiateView() {
  Stir();
  if (towerView_) {
    engine::Log::Warning(
        "{0} at {1}({2}) is being assigned a Tower View when it has one already", towerTemplate_->TowerName,
        fmt::format("({:.2f}, {:.2f}, {:.2f})", position_.x, position_.y, position_.z), buildNodeIndex_);
  } else if (BattleViewFactory* views = BattleHooks::Installed().views) {
    towerView_ = views->CreateTowerView(towerTemplate_->TowerView, position_);
  }
  // Comes before the early return, so idle_ is also right when no view was made.
  NoteIdle();
  if (!towerView_) return;
  towerView_->SetOwner(this);
  towerView_->Populate(towerTemplate_->Range, false);
}

TowerProfile Tower::GetTowerProfile() const { return TowerProfile{buildNodeIndex_, towerTemplate_->UniqueID, level_}; }

}  // namespace bastivor
