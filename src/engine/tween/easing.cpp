/*
 * Computes easing curves from closed formulas and converts between eases and their names. Evaluate
 * settles both ends before it picks a formula, so the formulas only see progress strictly between
 * 0 and 1. Names go through one table in both directions, so what Name gives for a listed ease is
 * what FromName accepts.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back curves: about 10% past the end.
constexpr float kBack = 1.70158f;

// A new ease needs a row here and a case in Evaluate; without the row, Name reports it as "Linear"
// and FromName cannot find it.
constexpr std::array<std::pair<Ease, std::string_view>, 15> kNames = {{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::OutBounce, "OutBounce"},
}};

// Four parabolas of equal steepness that meet at height 1. The second is centred on 1.5 / d, where
// it dips to 0.75; at t = 1 / d it gives 0.25 + 0.75 = 1, just where the first one ends.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // NaN included
  if (t >= 1.f) return 1.f;
  // The Out curves are the In curves run on u and taken from 1. InOutQuad gives 0.125 at t = 0.25
  // and 0.875 at t = 0.75.
  const float u = 1.f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return (1.f - std::cos(t * kPi)) / 2.f;
    case Ease::InBack:
      return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack:
      return 1.f - u * u * ((kBack + 1.f) * u - kBack);
    case Ease::InOutBack: {
      // Each half is divided by 2, so a larger constant is needed to keep the overshoot near 10%.
      constexpr float s = kBack * 1.525f;
      if (t < 0.5f) {
        const float x = 2.f * t;
        return x * x * ((s + 1.f) * x - s) / 2.f;
      }
      const float x = 2.f * u;
      return 1.f - x * x * ((s + 1.f) * x - s) / 2.f;
    }
    case Ease::OutElastic:
      // Decaying swings about the end, a third of a period each.
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

std::string_view Easing::Name(Ease ease) {
  for (const auto& [e, name] : kNames) {
    if (e == ease) return name;
  }
  return "Linear";
}

// The match is exact, letter case included.
std::optional<Ease> Easing::FromName(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

}  // namespace engine
