/*
 * Turns cutoff and resonance into the coefficients Process uses, leaving its state alone, so a
 * sweep can retune a sounding filter.
 */
#include "game/audio/low_pass_filter.h"

#include <algorithm>
#include <cmath>

#include "game/audio/oscillator.h"

namespace bastivor {

void LowPassFilter::Set(float cutoffHz, float resonance) {
  // Stays below half the sample rate, where the tangent runs to infinity.
  const float fc = std::clamp(cutoffHz, 20.f, 0.45f * Oscillator::kSampleRate);
  const float g = std::tan(3.14159265f * fc / Oscillator::kSampleRate);
  const float k = 1.f / std::max(resonance, 0.5f);
  a1_ = 1.f / (1.f + g * (g + k));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace bastivor
