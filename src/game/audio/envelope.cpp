/*
 * Steps a note's level once per sample through a small state machine: a linear rise to 1, an
 * exponential fall to the sustain level, a hold, and an exponential release that NoteOff can start
 * from any active stage.
 */
#include "game/audio/envelope.h"

#include <algorithm>
#include <cmath>

#include "game/audio/oscillator.h"

namespace bastivor {

namespace {

// Per-sample factor that brings a level to about 1% of its distance in `seconds`.
float FallFactor(float seconds) {
  // The lower bound keeps a zero time from dividing by zero.
  const float samples = std::max(seconds, 1e-4f) * Oscillator::kSampleRate;
  return std::exp(-4.6f / samples);
}

constexpr float kSilent = 1e-4f;

}  // namespace

void Envelope::SetShape(const Shape& shape) {
  shape_ = shape;
  shape_.sustain = std::clamp(shape_.sustain, 0.f, 1.f);
  attackStep_ = 1.f / (std::max(shape_.attack, 1e-4f) * Oscillator::kSampleRate);
  decayFactor_ = FallFactor(shape_.decay);
  releaseFactor_ = FallFactor(shape_.release);
}

void Envelope::NoteOn() { stage_ = Stage::Attack; }  // from the current level: a retrigger does not click

void Envelope::NoteOff() {
  // An idle envelope stays idle; entering Release would make it report active again.
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

void Envelope::Reset() {
  stage_ = Stage::Idle;
  level_ = 0.f;
}

float Envelope::Next() {
  switch (stage_) {
    case Stage::Idle:
      return 0.f;
    case Stage::Attack:
      level_ += attackStep_;
      if (level_ >= 1.f) {
        level_ = 1.f;
        stage_ = Stage::Decay;
      }
      break;
    case Stage::Decay:
      level_ = shape_.sustain + (level_ - shape_.sustain) * decayFactor_;
      // The exponential only approaches its target, so the level snaps once close. With a sustain
      // of 0 the note ends here, without a NoteOff.
      if (level_ - shape_.sustain < kSilent) {
        level_ = shape_.sustain;
        stage_ = shape_.sustain > 0.f ? Stage::Sustain : Stage::Idle;
      }
      break;
    case Stage::Sustain:
      break;
    case Stage::Release:
      level_ *= releaseFactor_;
      // Falling from 1 to this threshold takes about twice the release time, 0.4 s for a release
      // of 0.2.
      if (level_ < kSilent) Reset();
      break;
  }
  return level_;
}

}  // namespace bastivor
