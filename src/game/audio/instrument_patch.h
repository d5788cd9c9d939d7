// The sound of a pitched instrument: two oscillators (the second detuned for width), an envelope, and
// a low-pass whose cutoff opens with the envelope.
#pragma once

#include "game/audio/envelope.h"
#include "game/audio/oscillator.h"

namespace bastivor {

struct InstrumentPatch {
  Waveform waveform = Waveform::Saw;
  Waveform secondWaveform = Waveform::Saw;
  float secondMix = 0.f;  // 0: the first oscillator alone
  float detuneCents = 0.f;
  float octaveShift = 0.f;  // of the second oscillator, in octaves
  Envelope::Shape envelope;
  float cutoffHz = 2000.f;
  float filterEnvelopeHz = 0.f;  // added to the cutoff at the envelope's peak
  float resonance = 0.7071f;
  float gain = 0.2f;
  float pan = 0.f;  // -1 left .. 1 right
};

}  // namespace bastivor
