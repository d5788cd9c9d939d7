// A weak reference to an enemy: reads as absent once the enemy has left its stage's list (its pooled
// object may by then be another enemy), so a shot or a tower never follows a stale body.
#pragma once

#include <cstdint>

#include "game/battle/enemy.h"

namespace bastivor {

class EnemyHandle {
 public:
  EnemyHandle() = default;
  explicit EnemyHandle(Enemy* enemy) : enemy_(enemy), generation_(enemy ? enemy->generation() : 0) {}

  Enemy* Get() const { return enemy_ && enemy_->generation() == generation_ ? enemy_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { enemy_ = nullptr; }
  // Never set, or reset: reads as absent without looking at an enemy.
  bool IsCleared() const { return enemy_ == nullptr; }

 private:
  Enemy* enemy_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace bastivor
