/*
 * Turns an object steadily about its local z axis by multiplying a small rotation onto its local
 * rotation at every update.
 */
#include "game/views/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace bastivor {

std::unique_ptr<Rotate> Rotate::FromParams(const engine::BehaviourParams& params) {
  auto rotate = std::make_unique<Rotate>();
  rotate->rotateSpeed = params.GetFloat("rotateSpeed", rotate->rotateSpeed);
  return rotate;
}

void Rotate::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  // The speed is copied into the axis vector on the first enable only, so changing `rotateSpeed`
  // afterwards has no effect on the turning.
  _rotate = glm::vec3(0.f, 0.f, 1.f) * rotateSpeed;
}

void Rotate::Update() {
  // Euler degrees about the object's own axes, applied after its current rotation.
  const glm::vec3 step = glm::radians(_rotate * engine::Time::smoothDeltaTime());
  transform().SetLocalRotation(transform().localRotation() * glm::quat(step));
}

}  // namespace bastivor
