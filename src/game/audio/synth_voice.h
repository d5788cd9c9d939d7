// One sounding note of a pitched instrument, from note-on through its release tail. The sequencer
// keeps a fixed pool of these, so playing music never allocates.
#pragma once

#include <cstdint>

#include "game/audio/instrument_patch.h"
#include "game/audio/low_pass_filter.h"

namespace bastivor {

class SynthVoice {
 public:
  void Start(const InstrumentPatch& patch, float hz, float velocity);
  void Release() { envelope_.NoteOff(); }
  void Silence();
  float Next();
  bool IsActive() const { return envelope_.IsActive(); }

 private:
  const InstrumentPatch* patch_ = nullptr;
  Oscillator first_;
  Oscillator second_;
  Envelope envelope_;
  LowPassFilter filter_;
  float hz_ = 0.f;
  float secondHz_ = 0.f;
  float velocity_ = 0.f;
  int filterCountdown_ = 0;
  float level_ = 0.f;
};

}  // namespace bastivor
