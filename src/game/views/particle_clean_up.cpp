/*
 * Fixes the removal time at the first enable and destroys the whole object once game time has
 * passed it; enabling it again does not extend that time.
 */
#include "game/views/particle_clean_up.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

void ParticleCleanUp::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  cleanUpTime = engine::Time::time() + kLifetime;
}

void ParticleCleanUp::Update() {
  if (cleanUpTime < engine::Time::time()) engine::Destroy(&sceneObject());
}

}  // namespace bastivor
