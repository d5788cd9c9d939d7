/*
 * Synthesises a drum hit one sample at a time: Start loads the settings for the kind, then each
 * Next mixes tone and noise, moves the pitch towards its floor and lowers the level until the
 * voice counts as inactive.
 */
#include "game/audio/drum_voice.h"

#include <cmath>

namespace bastivor {

namespace {
// exp(-4.6) is about 0.01, so a value multiplied by this every sample falls to 1% in `seconds`.
float DecayPerSample(float seconds) { return std::exp(-4.6f / (seconds * Oscillator::kSampleRate)); }
}  // namespace

void DrumVoice::Start(DrumKind kind, float velocity) {
  kind_ = kind;
  level_ = velocity;
  tone_.Reset();
  filter_.Reset();
  switch (kind) {
    case DrumKind::Kick:
      decay_ = DecayPerSample(0.35f);
      hz_ = 160.f;
      floorHz_ = 45.f;
      pitchFall_ = DecayPerSample(0.08f);
      break;
    case DrumKind::Snare:
      decay_ = DecayPerSample(0.18f);
      hz_ = 190.f;
      floorHz_ = 170.f;
      pitchFall_ = DecayPerSample(0.05f);
      filter_.Set(5000.f, 0.8f);
      break;
    case DrumKind::Hat:
      decay_ = DecayPerSample(0.05f);
      filter_.Set(3000.f, 0.7f);
      break;
  }
}

float DrumVoice::Next() {
  if (!IsActive()) return 0.f;
  float out = 0.f;
  switch (kind_) {
    case DrumKind::Kick:
      out = tone_.Next(hz_) * 0.9f;
      break;
    case DrumKind::Snare:
      out = tone_.Next(hz_) * 0.35f + filter_.Process(noise_.Next(0.f)) * 0.6f;
      break;
    case DrumKind::Hat: {
      // Noise minus its low band leaves the hiss.
      const float n = noise_.Next(0.f);
      out = (n - filter_.Process(n)) * 0.5f;
      break;
    }
  }
  // Only the gap to the floor shrinks: a kick's 115 Hz gap is about 1 Hz after 0.08 s, leaving it
  // near 46 Hz.
  hz_ = floorHz_ + (hz_ - floorHz_) * pitchFall_;
  out *= level_;
  level_ *= decay_;
  return out;
}

}  // namespace bastivor
