/*
 * Solves for the distance along the ray at which it meets each shape, giving nothing when the
 * shape is missed or lies behind.
 */
#include "engine/render/ray.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {

std::optional<float> Ray::HitPlaneY(float height) const {
  if (std::abs(direction.y) < 1e-8f) return std::nullopt;
  const float t = (height - origin.y) / direction.y;
  // Negated so that a NaN distance counts as a miss too.
  if (!(t >= 0.f)) return std::nullopt;
  return t;
}

std::optional<float> Ray::HitSphere(glm::vec3 centre, float radius) const {
  const glm::vec3 offset = origin - centre;
  const float b = glm::dot(offset, direction);
  const float c = glm::dot(offset, offset) - radius * radius;
  if (c <= 0.f) return 0.f;
  if (b > 0.f) return std::nullopt;
  // With a unit direction the distances solve t² + 2bt + c = 0. From 5 away, straight at a sphere
  // of radius 1: b = -5, c = 24, so the hit is at 5 - 1 = 4.
  const float discriminant = b * b - c;
  if (discriminant < 0.f) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

std::optional<float> Ray::HitBox(const Bounds& box) const {
  // Starting at 0 cuts off what lies behind the origin.
  float nearest = 0.f;
  float farthest = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = direction[axis];
    if (std::abs(d) < 1e-8f) {
      if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
      continue;
    }
    float t0 = (box.min[axis] - o) / d;
    float t1 = (box.max[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    nearest = std::max(nearest, t0);
    farthest = std::min(farthest, t1);
    if (nearest > farthest) return std::nullopt;
  }
  return nearest;
}

}  // namespace engine
