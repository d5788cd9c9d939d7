#include "game/battle/target_search.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "game/battle/enemy.h"

namespace bastivor {

namespace {
// Far more than the rounding of positions and distances: a finding never holds an enemy off that the
// full search would take.
constexpr double kSafety = 1e-2;
}  // namespace

void TargetSearch::NoteStep(float step) {
  // A step that is no number ends every finding for good.
  if (!(step <= std::numeric_limits<float>::max())) {
    walked_ = std::numeric_limits<double>::infinity();
  } else if (inPass_) {
    passStep_ = std::max(passStep_, step);
  } else {
    walked_ += step;
  }
}

void TargetSearch::Spawned(const glm::vec3& at) {
  spawnKey_ = ++nextKey_;
  if (at == spawnPoint_) return;
  spawnPoint_ = at;
  key_ = ++nextKey_;
}

Enemy* TargetSearch::FirstInRange(const std::vector<Enemy*>& enemies, const glm::vec3& centre, float range,
                                  Quiet& quiet) const {
  // Squared distances reject the far ones cheaply; the exact rule is decided on the true distance.
  const float rejectBeyond = range * range * 1.0001f + 1e-6f;
  float nearest = std::numeric_limits<float>::infinity();
  for (Enemy* enemy : enemies) {
    if (enemy->isDead()) continue;
    const glm::vec3 d = enemy->position() - centre;
    const float squared = glm::dot(d, d);
    nearest = std::min(nearest, squared);
    if (squared > rejectBeyond) continue;
    if (glm::length(d) < range) return enemy;
  }
  // Inside the pass some enemies have walked and others not yet: a finding made there would not hold.
  if (inPass_) {
    quiet.key = 0;
  } else {
    // One still to come appears on the spawn point. Where it is nearer than those present (a tower
    // beside the spawn point), the finding holds until the next enemy appears rather than not at all.
    const glm::vec3 fromSpawn = spawnPoint_ - centre;
    quiet.key = glm::dot(fromSpawn, fromSpawn) >= nearest ? key_ : spawnKey_;
    quiet.until = walked_ + (std::sqrt(static_cast<double>(nearest)) - range) - kSafety;
  }
  return nullptr;
}

}  // namespace bastivor
