// A ray in world space and the hit tests that world taps need: the ground plane, spheres and boxes.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
};

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  // Distance along the ray to the horizontal plane y = height; nothing when parallel or behind.
  std::optional<float> HitPlaneY(float height = 0.f) const;
  // Distance to the first surface point (0 when the origin is inside); nothing on a miss.
  std::optional<float> HitSphere(glm::vec3 centre, float radius) const;
  std::optional<float> HitBox(const Bounds& box) const;
};

}  // namespace engine
