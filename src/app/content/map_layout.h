// The world-scale rules a map is laid out by, so that the camera, the default speeds and ranges and the
// drag-to-place snapping all fit every map: build nodes stand beside the path, never on it, and far
// enough apart that towers never overlap and a dragged tower snaps where the player expects.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace bastivor::app {

class MapLayout {
 public:
  // The portrait battlefield on the ground plane y = 0.
  static constexpr float kFieldHalfWidth = 4.5f;  // x from -4.5 to 4.5
  static constexpr float kFieldHalfDepth = 8.0f;  // z from -8 to 8
  // A path this long takes an enemy of speed 1 about 40 s.
  static constexpr float kMinPathLength = 30.f;
  static constexpr float kMaxPathLength = 45.f;
  // Build nodes, measured from the path's centre line and from each other.
  static constexpr float kMinNodeToPath = 1.5f;
  static constexpr float kMaxNodeToPath = 2.5f;
  static constexpr float kMinNodeSpacing = 1.6f;

  static float PathLength(const std::vector<glm::vec3>& waypoints);
  // Distance from `point` to the nearest point of the path's segments, measured on the ground plane.
  // With a single waypoint, the distance to it.
  static float DistanceToPath(const glm::vec3& point, const std::vector<glm::vec3>& waypoints);
  static bool OnField(const glm::vec3& point);
};

}  // namespace bastivor::app
