// One band-limited oscillator: sine, triangle, square, saw or white noise, at a frequency that may
// change every sample (pitch sweeps, vibrato).
#pragma once

#include "game/audio_content/synth_random.h"

namespace bastivor {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
 public:
  static constexpr float kSampleRate = 44100.f;

  explicit Oscillator(Waveform waveform = Waveform::Sine, std::uint32_t noiseSeed = 1)
      : waveform_(waveform), noise_(noiseSeed) {}

  void SetWaveform(Waveform waveform) { waveform_ = waveform; }
  void Reset(float phase = 0.f) { phase_ = phase; }
  // The next sample in [-1, 1] at `hz`.
  float Next(float hz);

 private:
  Waveform waveform_;
  float phase_ = 0.f;  // 0..1
  float triangle_ = 0.f;
  SynthRandom noise_;
};

}  // namespace bastivor
