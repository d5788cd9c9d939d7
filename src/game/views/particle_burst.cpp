/*
 * Keeps a list of live particles that Play adds to, Update moves and ages, and Emit draws with a
 * colour blended by age. Each burst owns a small random generator, seeded from a counter shared by
 * all bursts, so two bursts with the same settings still scatter differently. Joining and leaving
 * the draw set follows enabling and disabling, while seeding and the automatic start happen on the
 * first enable only.
 */
#include "game/views/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/motion.h"

namespace bastivor {
namespace {

std::uint32_t NextSeed() {
  static std::uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  // Setting the lowest bit rules out zero, on which the generator in NextUnit would stick forever
  // and which Play reads as not yet seeded.
  return counter | 1u;
}

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::unique_ptr<ParticleBurst> ParticleBurst::FromParams(const engine::BehaviourParams& p) {
  auto burst = std::make_unique<ParticleBurst>();
  const int count = static_cast<int>(p.GetNumber("burst", 0));
  const int minCount = static_cast<int>(p.GetNumber("burstMin", count));
  // A lone `burst` serves as both limits. With only `burstMin` 5 given, the upper limit also
  // becomes 5; with none of the keys it stays 0 and no burst is added.
  const int maxCount = static_cast<int>(p.GetNumber("burstMax", std::max(count, minCount)));
  if (maxCount > 0) burst->bursts.push_back({minCount, maxCount});
  burst->lifetime = p.GetFloat("lifetime", burst->lifetime);
  burst->speed = p.GetFloat("speed", burst->speed);
  burst->spread = p.GetFloat("spread", burst->spread);
  burst->gravity = p.GetFloat("gravity", burst->gravity);
  burst->size = p.GetFloat("size", burst->size);
  burst->color = p.GetColor("color", burst->color);
  // Read after `color`, because the default end colour is that colour with alpha 0.
  burst->endColor = p.GetColor("endColor", {burst->color.r, burst->color.g, burst->color.b, 0.f});
  burst->playOnAwake = p.GetBool("playOnAwake", false);
  return burst;
}

void ParticleBurst::OnEnable() {
  JoinDrawSet();
  if (awoken_) return;
  awoken_ = true;
  seed_ = NextSeed();
  if (playOnAwake) Play();
}

// A xorshift step. The upper 24 bits divided by 2^24 fit a float exactly, so the result can be 0
// but stays below 1.
float ParticleBurst::NextUnit() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Play() {
  if (bursts.empty() || !sceneObject().activeInHierarchy()) return;
  // Play may be called before the first enable has seeded the generator.
  if (seed_ == 0) seed_ = NextSeed();
  const Burst& b = bursts.front();
  const int span = std::max(0, b.maxCount - b.minCount);
  // With limits 3 and 5 the span is 2, so the random part runs from 0 to just under 3 and is cut
  // to 0, 1 or 2, giving 3 to 5 before Motion::Particles has its say.
  const int count =
      engine::Motion::Particles(b.minCount + static_cast<int>(NextUnit() * static_cast<float>(span + 1) * 0.9999f));
  const glm::vec3 origin = transform().position();
  particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const float angle = NextUnit() * glm::two_pi<float>();
    const float out = spread * (0.4f + 0.6f * NextUnit());
    // The upward part is 1 before normalising, so `out` sets the tilt alone: 1 leans the direction
    // by 45 degrees, and speed does not depend on the spread.
    const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle) * out, 1.f, std::sin(angle) * out));
    const float s = speed * (0.7f + 0.6f * NextUnit());
    particles_.push_back({origin, dir * s, 0.f, 0.7f + 0.6f * NextUnit()});
  }
}

void ParticleBurst::Update() {
  if (particles_.empty()) return;
  const float dt = engine::Time::deltaTime();
  for (Piece& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    // Coins bounce once on the ground instead of sinking through it.
    if (p.position.y < 0.f) {
      p.position.y = 0.f;
      // A particle falling at 4 rises again at 1.4 and keeps 60 percent of its sideways speed.
      p.velocity.y = std::abs(p.velocity.y) * 0.35f;
      p.velocity.x *= 0.6f;
      p.velocity.z *= 0.6f;
    }
  }
  std::erase_if(particles_, [this](const Piece& p) { return p.age >= lifetime; });
}

void ParticleBurst::Emit(engine::DrawList& list, const engine::Camera&) const {
  for (const Piece& p : particles_) {
    // A lifetime of zero goes straight to the end colour instead of dividing by zero.
    const float t = lifetime > 0.f ? std::clamp(p.age / lifetime, 0.f, 1.f) : 1.f;
    list.AddParticle(p.position, size * p.scale, Lerp(color, endColor, t));
  }
}

}  // namespace bastivor
