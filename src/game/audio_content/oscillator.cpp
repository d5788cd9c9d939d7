#include "game/audio_content/oscillator.h"

#include <algorithm>
#include <cmath>

namespace bastivor {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Rounds off the jump of a square or saw over one sample, which keeps high notes from aliasing.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

}  // namespace

float Oscillator::Next(float hz) {
  if (waveform_ == Waveform::Noise) return noise_.NextSigned();
  const float dt = std::clamp(hz / kSampleRate, 0.f, 0.45f);
  float out = 0.f;
  switch (waveform_) {
    case Waveform::Sine:
      out = std::sin(kTwoPi * phase_);
      break;
    case Waveform::Saw:
      out = 2.f * phase_ - 1.f - PolyBlep(phase_, dt);
      break;
    case Waveform::Square:
    case Waveform::Triangle: {
      float square = phase_ < 0.5f ? 1.f : -1.f;
      square += PolyBlep(phase_, dt);
      float shifted = phase_ + 0.5f;
      if (shifted >= 1.f) shifted -= 1.f;
      square -= PolyBlep(shifted, dt);
      if (waveform_ == Waveform::Square) {
        out = square;
      } else {
        // A leaky integral of the square is a triangle with the same clean edges.
        triangle_ = dt * 4.f * square + (1.f - dt) * triangle_;
        out = std::clamp(triangle_, -1.f, 1.f);
      }
      break;
    }
    case Waveform::Noise:
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.f) phase_ -= 1.f;
  return out;
}

}  // namespace bastivor
