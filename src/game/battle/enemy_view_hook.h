// What an enemy tells its visual. The simulation runs the same without one (headless); the enemy view
// implements this and is owned by its enemy, which destroys it with itself.
#pragma once

#include <glm/vec3.hpp>

namespace bastivor {

class EnemyViewHook {
 public:
  virtual ~EnemyViewHook() = default;
  virtual void Populate(double health) = 0;
  virtual void UpdatePosition(const glm::vec3& position, const glm::vec3& destination) = 0;
  virtual void StartFreeze() = 0;
  virtual void EndFreeze() = 0;
  virtual void TakeDamage(double currentHealth, double totalHealth) = 0;
  // The coin burst of a kill, with the gold it pays.
  virtual void TakeFatalDamage(double gold) = 0;
  // Escape or stage reset: play the removal.
  virtual void RemoveFromGame() = 0;
};

}  // namespace bastivor
