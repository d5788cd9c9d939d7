// A small particle system with one emission burst: on Play it throws its particles up and out, pulls
// them down by gravity and fades them over their lifetime, on game time. Coins, sparks, frost chips and
// the dust of a landing tower are all one of these with other numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/views/world_drawable.h"

namespace bastivor {

class ParticleBurst : public engine::Behaviour, public WorldDrawable {
 public:
  struct Burst {
    int minCount = 0;
    int maxCount = 0;
  };

  ParticleBurst() = default;
  // Keys: burst (count, or burstMin and burstMax; 0 means the emission has no burst), lifetime, speed,
  // spread, gravity, size, color, endColor, playOnAwake.
  static std::unique_ptr<ParticleBurst> FromParams(const engine::BehaviourParams& params);

  // Emits the burst's count of particles from where the object stands.
  void Play();
  void Stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  std::size_t aliveCount() const { return particles_.size(); }

  // The emission's bursts: none, or one.
  std::vector<Burst> bursts;
  float lifetime = 0.8f;
  float speed = 2.f;
  float spread = 0.6f;  // 0: straight up; 1: as much sideways as up
  float gravity = 6.f;
  float size = 0.12f;
  engine::Color color{1.f, 1.f, 1.f, 1.f};
  engine::Color endColor{1.f, 1.f, 1.f, 0.f};
  bool playOnAwake = false;

  void Emit(engine::DrawList& list, const engine::Camera& camera) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override { LeaveDrawSet(); }
  void Update() override;

 private:
  struct Piece {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float scale;
  };
  float NextUnit();  // 0..1, from the burst's own generator: views never draw from the game's

  std::vector<Piece> particles_;
  std::uint32_t seed_ = 0;
  bool awoken_ = false;
};

}  // namespace bastivor
