// How one sound effect is made: a few layers, each an oscillator or noise with a pitch sweep, a
// struck envelope and a low-pass sweep, added together. The game's recipes are content (sounds.json).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/audio/oscillator.h"

namespace bastivor {

struct SoundLayer {
  Waveform waveform = Waveform::Sine;
  float startHz = 440.f;  // the pitch glides exponentially from start to end over the layer
  float endHz = 440.f;
  float delay = 0.f;  // seconds after the effect starts
  float length = 0.2f;
  float attack = 0.002f;
  float decay = 0.1f;  // seconds to fall to about 1%
  float filterStartHz = 16000.f;
  float filterEndHz = 16000.f;
  float resonance = 0.7071f;
  float gain = 0.5f;
  float vibratoHz = 0.f;
  float vibratoSemitones = 0.f;
};

struct SoundEffectRecipe {
  std::string id;
  std::vector<SoundLayer> layers;
  std::uint32_t seed = 1;  // for the noise layers
};

}  // namespace bastivor
