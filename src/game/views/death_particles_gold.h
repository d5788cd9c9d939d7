// The burst of gold coins where an enemy was killed: one coin per whole gold paid, at most ten, and the
// object goes five seconds later whatever it played.
#pragma once

#include "engine/scene/behaviour.h"

namespace bastivor {

class ParticleBurst;

class DeathParticlesGold : public engine::Behaviour {
 public:
  static constexpr const char* kCoins = "Coins";

  void Populate(double coins);
  // The coins a kill paying this much gold throws.
  static int CoinCount(double coins);

  ParticleBurst* goldParticles = nullptr;  // on this object or a child named "Coins"
  float deleteTime = 0.f;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace bastivor
