// Removes an effect object (an impact spark, a blast) ten seconds of game time after it appeared.
#pragma once

#include "engine/scene/behaviour.h"

namespace bastivor {

class ParticleCleanUp : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 10.f;
  float cleanUpTime = 0.f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace bastivor
