#include "engine/tween/tween_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float TweenCurves::Punch(float t, int vibrato, float elasticity) {
  if (!(t > 0.f) || t >= 1.f) return 0.f;
  const float swings = static_cast<float>(std::max(vibrato, 1));
  // One swing per half period, so the first peak comes at 1 / (2 * swings) of the way.
  const float wave = std::sin(std::numbers::pi_v<float> * swings * t);
  const float envelope = 1.f - t;
  const float side = wave < 0.f ? std::clamp(elasticity, 0.f, 1.f) : 1.f;
  return wave * envelope * side;
}

float TweenCurves::JumpArc(float t, int jumps) {
  if (!(t > 0.f) || t >= 1.f) return 0.f;
  const float n = static_cast<float>(std::max(jumps, 1));
  const float phase = t * n;
  const float u = phase - std::floor(phase);
  return 4.f * u * (1.f - u);
}

}  // namespace engine
