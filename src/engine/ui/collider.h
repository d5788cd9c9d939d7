// A shape on a scene object that world taps ray-cast against. Enabled colliders on active objects are
// kept in one list, so a tap looks at those only; the nearest hit along the ray wins.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/ray.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Collider : public Behaviour {
 public:
  // Distance along the ray to the shape, in world units; nothing on a miss.
  virtual std::optional<float> Raycast(const Ray& ray) const = 0;

  struct Hit {
    Collider* collider = nullptr;
    float distance = 0.f;
  };
  // The nearest enabled collider the ray meets; ties go to the one enabled first.
  static std::optional<Hit> RaycastNearest(const Ray& ray);
  static std::size_t EnabledCount() { return enabled_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Collider*> enabled_;
};

// A sphere around a local centre; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;
  std::optional<float> Raycast(const Ray& ray) const override;
};

// A box of `size` about a local centre, tested as the world-axis box around its turned corners (exact
// for the unturned boxes of the battlefield: the ground, build nodes).
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};
  Bounds WorldBounds() const;
  std::optional<float> Raycast(const Ray& ray) const override;
};

}  // namespace engine
