/*
 * Turns stress into a decaying random offset: InduceStress raises trauma, and each update places
 * the object by noise scaled with trauma to a power, then drains trauma. The battle reaches it
 * through a hook that Awake sets and OnDestroy clears.
 */
#include "game/views/camera_shake.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/motion.h"
#include "game/battle/battle_hooks.h"

namespace bastivor {

std::unique_ptr<CameraShake> CameraShake::FromParams(const engine::BehaviourParams& p) {
  auto shake = std::make_unique<CameraShake>();
  shake->maximumTranslationShake = p.GetVector3("maximumTranslationShake", shake->maximumTranslationShake);
  shake->frequency = p.GetFloat("frequency", shake->frequency);
  shake->traumaExponent = p.GetFloat("traumaExponent", shake->traumaExponent);
  shake->recoverySpeed = p.GetFloat("recoverySpeed", shake->recoverySpeed);
  return shake;
}

void CameraShake::Awake() {
  nextShakeTime = engine::Time::time();
  Instance = this;
  BattleHooks::Installed().cameraShake = this;
  // A random starting place in the noise, so the shake does not follow the same path each time.
  seed = engine::Random::value();
}

void CameraShake::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (BattleHooks::Installed().cameraShake == this) BattleHooks::Installed().cameraShake = nullptr;
}

void CameraShake::InduceStress(float stress) {
  const float now = engine::Time::time();
  // Stress that comes too soon is dropped, not saved up: of two kills at 2.00 s and 2.05 s only
  // the first counts.
  if (nextShakeTime > now) return;
  trauma = std::clamp(trauma + stress, 0.f, 1.f);
  nextShakeTime = now + 0.1f;
}

float CameraShake::SignedNoise(float x, float y) {
  return std::clamp(stb_perlin_noise3(x, y, 0.f, 0, 0, 0), -1.f, 1.f);
}

void CameraShake::Update() {
  const float shake = std::pow(trauma, traumaExponent) * engine::Motion::ShakeAmount();
  const float t = engine::Time::time() * frequency;
  // The two axes read the noise one unit apart, so they move differently instead of along one
  // diagonal.
  transform().SetLocalPosition(glm::vec3(maximumTranslationShake.x * SignedNoise(seed, t),
                                         maximumTranslationShake.y * SignedNoise(seed + 1.f, t), 0.f) *
                               shake);
  trauma = std::clamp(trauma - recoverySpeed * engine::Time::deltaTime(), 0.f, 1.f);
}

}  // namespace bastivor
