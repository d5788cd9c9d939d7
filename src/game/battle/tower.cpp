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

// glm::distance(from, to) > range, most often without the square root: the root is rounded correctly,
// so a squared distance well inside or well outside range squared decides the same way.
bool FartherThan(const glm::vec3& from, const glm::vec3& to, float range) {
  const glm::vec3 d = to - from;
  const float squared = glm::dot(d, d);
  // Below 1e-6 range squared loses its precision; NaNs fall through to the root as well.
  if (range >= 1e-6f && range <= 1e18f) {
    const float rangeSquared = range * range;
    if (squared <= rangeSquared * 0.99999f) return false;
    if (squared >= rangeSquared * 1.00001f) return true;
  }
  return std::sqrt(squared) > range;
}
}  // namespace

Tower::Tower(TowerTemplatePtr towerTemplate, const BuildNode& buildNode, std::int32_t buildNodeIndex,
             std::int32_t level)
    : towerTemplate_(std::move(towerTemplate)),
      position_(buildNode.position()),
      buildNodeIndex_(buildNodeIndex),
      level_(level),
      id_(++nextId_) {
  myProjectiles_.reserve(kProjectileReserve);
  SetupGameplayStats();
}

Tower::~Tower() = default;

void Tower::SetupGameplayStats() {
  attackCooldown_ = 1.f / CalcUtils::GetTowerSpeed(*towerTemplate_);
  towerProperties_ = towerTemplate_->TowerProperties;
  NoteIdle();
}

void Tower::Tick() {
  UpdateTarget();
  UpdateShot();
  // Most towers have no shot in flight most frames; that frame stays short.
  if (!myProjectiles_.empty()) TickProjectiles();
  NoteIdle();
}

void Tower::TickProjectiles() {
  // The shots present now; each that hits marks itself finished and is dropped after the pass.
  // Most frames none hits, and the list is left as it is.
  ticking_ = true;
  const std::size_t count = myProjectiles_.size();
  bool anyFinished = false;
  for (std::size_t i = 0; i < count; ++i) {
    myProjectiles_[i].Tick();
    anyFinished = anyFinished || myProjectiles_[i].isFinished();
  }
  ticking_ = false;
  if (anyFinished) std::erase_if(myProjectiles_, [](const TowerProjectile& p) { return p.isFinished(); });
}

void Tower::UpdateTarget() {
  const float range = towerTemplate_->Range;
  Enemy* target = currentTarget_.Get();
  if (target && (target->isDead() || FartherThan(position_, target->position(), range))) target = nullptr;
  if (!target) {
    currentTarget_.Reset();
    // Sticky: a new target is looked for only when the old one is gone; the oldest in range is taken.
    if (GameMain::SpawnManager && (target = GameMain::SpawnManager->FindTarget(position_, range, quiet_))) {
      currentTarget_ = EnemyHandle(target);
      idle_ = false;
    }
  }
  if (towerView_) towerView_->TrackTarget(target);
}

void Tower::UpdateShot() {
  currentCooldown_ += engine::Time::deltaTime();
  if (currentCooldown_ < attackCooldown_) return;
  if (currentTarget_) {
    currentCooldown_ -= attackCooldown_;
    Shoot();
  } else {
    currentCooldown_ = attackCooldown_;
  }
}

void Tower::Shoot() {
  glm::vec3 muzzle = position_;
  if (towerView_) {
    if (auto marker = towerView_->MuzzlePosition()) muzzle = *marker;
  }
  const double damage = CalcUtils::GetTowerDamage(*towerTemplate_, level_);
  myProjectiles_.emplace_back(this, muzzle, currentTarget_.Get(), towerTemplate_, damage);
  idle_ = false;
  if (towerView_) myProjectiles_.back().InstantiateView(towerTemplate_->TowerProjectileView);
}

void Tower::GainLevels(std::int32_t additionalLevels) {
  const std::int64_t wanted = static_cast<std::int64_t>(level_) + additionalLevels;
  level_ = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, towerTemplate_->maximumLevel));
  if (towerView_) towerView_->OnLevelUp();
}

void Tower::DeleteProjectile(TowerProjectile& towerProjectile) {
  towerProjectile.DeleteProjectile();
  if (!ticking_) std::erase_if(myProjectiles_, [](const TowerProjectile& p) { return p.isFinished(); });
}

void Tower::DeleteTower() {
  towerView_.reset();
  for (TowerProjectile& projectile : myProjectiles_) projectile.DeleteProjectile();
  myProjectiles_.clear();
  NoteIdle();
}

void Tower::SetView(std::unique_ptr<TowerViewHook> towerView) {
  towerView_ = std::move(towerView);
  if (towerView_) towerView_->SetOwner(this);
  NoteIdle();
}

void Tower::InstantiateView() {
  if (towerView_) {
    engine::Log::Warning(
        "{0} at {1}({2}) is being assigned a Tower View when it has one already", towerTemplate_->TowerName,
        fmt::format("({:.2f}, {:.2f}, {:.2f})", position_.x, position_.y, position_.z), buildNodeIndex_);
  } else if (BattleViewFactory* views = BattleHooks::Installed().views) {
    towerView_ = views->CreateTowerView(towerTemplate_->TowerView, position_);
  }
  NoteIdle();
  if (!towerView_) return;
  towerView_->SetOwner(this);
  towerView_->Populate(towerTemplate_->Range, false);
}

TowerProfile Tower::GetTowerProfile() const { return TowerProfile{buildNodeIndex_, towerTemplate_->UniqueID, level_}; }

}  // namespace bastivor
