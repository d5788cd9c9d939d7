/*
 * Sets the first burst's coin count from the gold paid, plays it and starts the countdown to the
 * object's removal. Populate must come before the first Update, because the delete time is zero
 * until then.
 */
#include "game/views/death_particles_gold.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/views/particle_burst.h"

namespace bastivor {

void DeathParticlesGold::Awake() {
  goldParticles = sceneObject().GetComponent<ParticleBurst>();
  if (!goldParticles) {
    if (auto* child = sceneObject().FindDescendant(kCoins)) goldParticles = child->GetComponent<ParticleBurst>();
  }
}

int DeathParticlesGold::CoinCount(double coins) {
  // Written as a negation so that NaN gives no coins either. The cap comes before the cast,
  // keeping huge sums within int: 0.5 gives 0, 3.7 gives 3 and a million gives 10.
  if (!(coins > 0)) return 0;
  return static_cast<int>(std::floor(std::min(coins, 10.0)));
}

void DeathParticlesGold::Populate(double coins) {
  if (goldParticles && !goldParticles->bursts.empty()) {
    const int count = CoinCount(coins);
    goldParticles->bursts[0].minCount = count;
    goldParticles->bursts[0].maxCount = count;
    goldParticles->Play();
  }
  deleteTime = engine::Time::time() + 5.f;
}

void DeathParticlesGold::Update() {
  if (engine::Time::time() > deleteTime) engine::Destroy(&sceneObject());
}

}  // namespace bastivor
