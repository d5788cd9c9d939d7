// A spinner for decorative objects (a crystal over the frost spire, a windmill's sails): turns about
// its own forward axis at `rotateSpeed` degrees per second of smoothed frame time.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"

namespace bastivor {

class Rotate : public engine::Behaviour {
 public:
  // Key: rotateSpeed.
  static std::unique_ptr<Rotate> FromParams(const engine::BehaviourParams& params);

  float rotateSpeed = 360.f;
  glm::vec3 _rotate{0.f};

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace bastivor
