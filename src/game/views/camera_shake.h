// The trauma-based shake of the camera rig: kills and tower drops add stress (at most once per 0.1 s),
// the shake is trauma to a power, sampled from Perlin noise, and trauma drains at a steady rate. It
// writes its own object's local position every frame, so at rest the camera sits at its parent's origin.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/battle/camera_shake_hook.h"

namespace bastivor {

class CameraShake : public engine::Behaviour, public CameraShakeHook {
 public:
  CameraShake() = default;
  // Keys: maximumTranslationShake, frequency, traumaExponent, recoverySpeed.
  static std::unique_ptr<CameraShake> FromParams(const engine::BehaviourParams& params);

  void InduceStress(float stress) override;

  static inline CameraShake* Instance = nullptr;

  glm::vec3 maximumTranslationShake{1.f, 1.f, 1.f};  // z is not applied
  float frequency = 25.f;
  float traumaExponent = 1.f;
  float recoverySpeed = 1.f;
  float nextShakeTime = 0.f;
  float trauma = 0.f;
  float seed = 0.f;

  // 2 × noise − 1 for the 0..1 noise of the shake: stb's Perlin noise, which already spans −1..1.
  static float SignedNoise(float x, float y);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace bastivor
