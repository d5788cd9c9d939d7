// One drum hit: a kick (a sine falling in pitch), a snare (a tone under filtered noise) or a hi-hat
// (bright, short noise).
#pragma once

#include <cstdint>

#include "game/audio/low_pass_filter.h"
#include "game/audio/oscillator.h"

namespace bastivor {

enum class DrumKind { Kick, Snare, Hat };

class DrumVoice {
 public:
  explicit DrumVoice(std::uint32_t seed = 7) : noise_(Waveform::Noise, seed) {}
  void Start(DrumKind kind, float velocity);
  void Silence() { level_ = 0.f; }
  float Next();
  bool IsActive() const { return level_ > 1e-4f; }

 private:
  DrumKind kind_ = DrumKind::Kick;
  Oscillator tone_{Waveform::Sine};
  Oscillator noise_;
  LowPassFilter filter_;
  float level_ = 0.f;
  float decay_ = 0.f;
  float hz_ = 0.f;
  float pitchFall_ = 1.f;
  float floorHz_ = 0.f;
};

}  // namespace bastivor
