/*
 * Builds look rotations and takes the heading out of a rotation, with +z as forward and +y as up.
 */
#include "game/views/view_math.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace bastivor {

glm::quat ViewMath::LookRotation(glm::vec3 direction, glm::vec3 up) {
  const float length = glm::length(direction);
  // Written as a negation so that a NaN length gives identity too.
  if (!(length > 1e-6f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const glm::vec3 forward = direction / length;
  // An up parallel to forward leaves the roll undefined; for forward (0, 1, 0) world +z steps in.
  if (glm::length(glm::cross(up, forward)) < 1e-4f) {
    up = std::abs(forward.z) < 0.9f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
  }
  return glm::quatLookAtLH(forward, up);
}

glm::quat ViewMath::Heading(glm::quat rotation) {
  return glm::angleAxis(glm::radians(HeadingDegrees(rotation)), glm::vec3(0.f, 1.f, 0.f));
}

float ViewMath::HeadingDegrees(glm::quat rotation) {
  const glm::vec3 f = rotation * glm::vec3(0.f, 0.f, 1.f);
  if (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f) {
    // Looking straight up or down: the heading is where the top of the model points.
    const glm::vec3 u = rotation * glm::vec3(0.f, 1.f, 0.f);
    // Looking down, the top points along the heading; looking up, it points backwards, hence the
    // signs.
    return glm::degrees(std::atan2(f.y > 0 ? -u.x : u.x, f.y > 0 ? -u.z : u.z));
  }
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace bastivor
