// The path of the map on the battlefield. Exactly one path is in force at a time, the one most recently
// built, so its points are static and every enemy walks them.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace bastivor {

class Waypoints {
 public:
  // Publishes the markers, in order, as the path; the first is where enemies appear.
  explicit Waypoints(const std::vector<glm::vec3>& markers);

  static inline std::vector<glm::vec3> AllPoints;
  static inline glm::vec3 SpawnPoint{0.f};
};

}  // namespace bastivor
