#include "game/battle/waypoints.h"

namespace bastivor {

Waypoints::Waypoints(const std::vector<glm::vec3>& markers) {
  AllPoints = markers;
  // A map without markers leaves enemies at the origin; they escape on their first step.
  SpawnPoint = AllPoints.empty() ? glm::vec3(0.f) : AllPoints.front();
}

}  // namespace bastivor
