// One band-limited oscillator: sine, triangle, square, saw or white noise, at a frequency that may
// change every sample (pitch sweeps, vibrato).
#pragma once

#include <algorithm>

#include "game/audio/synth_random.h"

namespace bastivor {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
 public:
  static constexpr float kSampleRate = 44100.f;

  explicit Oscillator(Waveform waveform = Waveform::Sine, std::uint32_t noiseSeed = 1)
      : waveform_(waveform), noise_(noiseSeed) {}

  void SetWaveform(Waveform waveform) { waveform_ = waveform; }
  void Reset(float phase = 0.f) { phase_ = phase; }
  // The next sample in [-1, 1] at `hz`. Inline: it runs for every sample of every voice.
  float Next(float hz) {
    if (waveform_ == Waveform::Noise) return noise_.NextSigned();
    const float dt = std::clamp(hz / kSampleRate, 0.f, 0.45f);
    float out = 0.f;
    switch (waveform_) {
      case Waveform::Sine:
        out = FastSine(phase_);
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
  // sin(2 pi phase) for phase in [0, 1), to about 1e-4: the library sine costs more than the rest of a voice.
  static float FastSine(float phase) {
    // Onto [-pi, pi), folded into [-pi/2, pi/2], then a short odd series.
    constexpr float kHalfPi = 1.57079632679f;
    float y = 4.f * kHalfPi * (phase - 0.5f);
    if (y > kHalfPi) y = 2.f * kHalfPi - y;
    if (y < -kHalfPi) y = -2.f * kHalfPi - y;
    const float y2 = y * y;
    return -y * (1.f - y2 / 6.f * (1.f - y2 / 20.f * (1.f - y2 / 42.f)));
  }

 private:
  // Rounds off the jump of a square or saw over one sample, which keeps high notes from aliasing.
  static float PolyBlep(float t, float dt) {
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

  Waveform waveform_;
  float phase_ = 0.f;  // 0..1
  float triangle_ = 0.f;
  SynthRandom noise_;
};

}  // namespace bastivor
