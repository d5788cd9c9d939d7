/*
 * Keeps a list of enabled colliders and finds the nearest one a ray meets, asking each shape for
 * its distance.
 */
#include "engine/ui/collider.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>

#include "engine/scene/transform.h"

namespace engine {

std::optional<Collider::Hit> Collider::RaycastNearest(const Ray& ray) {
  std::optional<Hit> best;
  for (Collider* c : enabled_) {
    const std::optional<float> d = c->Raycast(ray);
    // Strictly less, so on a tie the collider enabled earlier stays.
    if (d && (!best || *d < best->distance)) best = Hit{c, *d};
  }
  return best;
}

void Collider::OnEnable() { enabled_.push_back(this); }

void Collider::OnDisable() { std::erase(enabled_, this); }

std::optional<float> SphereCollider::Raycast(const Ray& ray) const {
  // The absolute value keeps mirrored objects solid: scale (1, -3, 2) turns radius 0.5 into 1.5.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float r = radius * std::max({scale.x, scale.y, scale.z});
  return ray.HitSphere(transform().TransformPoint(center), r);
}

Bounds BoxCollider::WorldBounds() const {
  const glm::vec3 half = size * 0.5f;
  // Starts inside out, so the first corner replaces both limits.
  Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner =
        center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    const glm::vec3 w = transform().TransformPoint(corner);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const { return ray.HitBox(WorldBounds()); }

}  // namespace engine
