// The visible shot a simulated projectile moves: a homing one is placed and pointed at its target every
// frame; a lobbed one flies one linear arc to its aim point, landing when the simulated shot does.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"

namespace bastivor {

class TowerProjectileView : public engine::Behaviour {
 public:
  void NewPosition(glm::vec3 position, glm::vec3 target);
  void Jump(glm::vec3 target, float height, float duration);
  void Delete();

 protected:
  void Update() override;

 private:
  bool lobbed_ = false;
  glm::vec3 lastPosition_{0.f};
};

}  // namespace bastivor
