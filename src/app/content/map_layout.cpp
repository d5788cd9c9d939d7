/*
 * Measures a map's path and points. Path length includes height, while distances to the path drop
 * y and work on the ground plane.
 */
#include "app/content/map_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace bastivor::app {
namespace {

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

// Projects p onto the segment and clamps to its ends: from (0,0) to (4,0), p = (6,0) gives t =
// 1.5, clamped to 1, so distance 2. A zero-length segment uses t = 0, avoiding a division by zero.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  const float t = lengthSquared > 0.f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
  return glm::distance(p, a + t * ab);
}

}  // namespace

float MapLayout::PathLength(const std::vector<glm::vec3>& waypoints) {
  float length = 0.f;
  for (std::size_t i = 1; i < waypoints.size(); ++i) length += glm::distance(waypoints[i - 1], waypoints[i]);
  return length;
}

float MapLayout::DistanceToPath(const glm::vec3& point, const std::vector<glm::vec3>& waypoints) {
  // No path means infinitely far.
  if (waypoints.empty()) return std::numeric_limits<float>::infinity();
  if (waypoints.size() == 1) return glm::distance(Ground(point), Ground(waypoints[0]));
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    best = std::min(best, DistanceToSegment(Ground(point), Ground(waypoints[i - 1]), Ground(waypoints[i])));
  }
  return best;
}

// Points exactly on the border count as inside; height is ignored.
bool MapLayout::OnField(const glm::vec3& point) {
  return std::abs(point.x) <= kFieldHalfWidth && std::abs(point.z) <= kFieldHalfDepth;
}

}  // namespace bastivor::app
