/*
 * Turns a note into samples: two oscillators are mixed, low-pass filtered and scaled by an
 * envelope that also moves the cutoff.
 */
#include "game/audio/synth_voice.h"

#include <cmath>

namespace bastivor {

namespace {
constexpr int kFilterStride = 32;  // the cutoff follows the envelope every this many samples
}

void SynthVoice::Start(const InstrumentPatch& patch, float hz, float velocity) {
  // Only the address is kept, so the patch must outlive the note.
  patch_ = &patch;
  first_.SetWaveform(patch.waveform);
  second_.SetWaveform(patch.secondWaveform);
  hz_ = hz;
  // An octaveShift of 1 with no detune doubles the pitch: 440 Hz gives 880 Hz.
  secondHz_ = hz * std::exp2(patch.octaveShift + patch.detuneCents / 1200.f);
  velocity_ = velocity;
  envelope_.SetShape(patch.envelope);
  envelope_.NoteOn();
  // Makes the next sample set the filter from this patch at once.
  filterCountdown_ = 0;
}

void SynthVoice::Silence() {
  envelope_.Reset();
  filter_.Reset();
  first_.Reset();
  second_.Reset();
}

float SynthVoice::Next() {
  if (!patch_ || !envelope_.IsActive()) return 0.f;
  if (filterCountdown_-- <= 0) {
    filterCountdown_ = kFilterStride;
    filter_.Set(patch_->cutoffHz + patch_->filterEnvelopeHz * level_, patch_->resonance);
  }
  level_ = envelope_.Next();
  float x = first_.Next(hz_);
  if (patch_->secondMix > 0.f) x = x * (1.f - patch_->secondMix) + second_.Next(secondHz_) * patch_->secondMix;
  return filter_.Process(x) * level_ * velocity_ * patch_->gain;
}

}  // namespace bastivor
