/*
 * Carries a pooled enemy from Reset through walking and hits to one of three ends: escape, kill or
 * termination. Each end goes through Die, which only marks the body; the SpawnManager hears of
 * escapes and kills, keeps the counts and later calls Release. Owner and view are both optional.
 */
#include "game/battle/enemy.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "game/battle/spawn_manager.h"
#include "game/battle/waypoints.h"
#include "game/economy/calc_utils.h"

namespace bastivor {

namespace {
constexpr float kFreezeSeconds = 3.0f;
}  // namespace

Enemy::Enemy(EnemyTemplatePtr enemyTemplate, std::unique_ptr<EnemyViewHook> view, const glm::vec3& position,
             double healthMultiplier, SpawnManager* owner) {
  Reset(std::move(enemyTemplate), std::move(view), position, healthMultiplier, owner);
}

void Enemy::Reset(EnemyTemplatePtr enemyTemplate, std::unique_ptr<EnemyViewHook> view, const glm::vec3& position,
                  double healthMultiplier, SpawnManager* owner) {
  ++generation_;
  enemyTemplate_ = std::move(enemyTemplate);
  view_ = std::move(view);
  position_ = position;
  owner_ = owner;
  walkSearch_ = owner ? &owner->targetSearch() : nullptr;
  isDead_ = false;
  frostDuration_ = 0;
  waypointIndex_ = 0;
  // The enemy stands on the first point, so its first move arrives at once and turns to the second.
  destination_ = Waypoints::AllPoints.empty() ? position : Waypoints::AllPoints.front();
  const double base = enemyTemplate_ ? static_cast<double>(enemyTemplate_->baseHealth) : 0.0;
  totalHealth_ = currentHealth_ = base * healthMultiplier;
  if (view_) view_->Populate(totalHealth_);
}

void Enemy::Release() {
  // Reset bumps the count too, so a handle from before either call reads as absent.
  ++generation_;
  isDead_ = true;
  inActiveList_ = false;
  view_.reset();
  enemyTemplate_.reset();
  owner_ = nullptr;
  walkSearch_ = nullptr;
}

void Enemy::Die() {
  isDead_ = true;
  if (owner_) owner_->NoteDeath();
}

void Enemy::MoveDistance(float distance) { Walk(distance); }

bool Enemy::GetNextWaypoint() {
  const auto count = static_cast<std::int32_t>(Waypoints::AllPoints.size());
  // The signed count makes the limit -1 for an empty path, so the enemy escapes at once instead of
  // indexing nothing.
  if (waypointIndex_ < count - 1) {
    ++waypointIndex_;
    destination_ = Waypoints::AllPoints[static_cast<std::size_t>(waypointIndex_)];
    return true;
  }
  // Marked dead first: EnemyEscaped may end the stage and terminate the whole list, this enemy
  // included.
  Die();
  if (view_) view_->RemoveFromGame();
  if (owner_) owner_->EnemyEscaped(*this);
  return false;
}

bool Enemy::TakeDamage(double damage, const std::vector<TowerProperties>& properties) {
  if (isDead_) return false;
  for (TowerProperties property : properties) {
    if (property == TowerProperties::Freeze) {
      // A further freeze restarts the 3 seconds rather than adding to them.
      frostDuration_ = kFreezeSeconds;
      if (view_) view_->StartFreeze();
    }
  }
  currentHealth_ -= damage;
  if (view_) view_->TakeDamage(currentHealth_, totalHealth_);
  if (currentHealth_ > 0) return true;
  Die();
  // Gold follows from total health, so overkill pays nothing extra.
  const CalcUtils::KillGold gold = CalcUtils::GetKillGold(totalHealth_);
  if (view_) view_->TakeFatalDamage(gold.paid);
  if (owner_) owner_->EnemyKilled(*this, gold);
  return true;
}

void Enemy::SelfTerminate() {
  // The owner is told of no kill or escape, so neither gold nor enemiesRemaining changes.
  Die();
  if (view_) view_->RemoveFromGame();
}

}  // namespace bastivor
