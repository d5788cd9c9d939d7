#include "game/audio/sound_effect_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/audio/low_pass_filter.h"

namespace bastivor {

namespace {

constexpr float kRate = Oscillator::kSampleRate;
constexpr float kEdgeFade = 0.004f;  // seconds faded in and out at a layer's edges, so nothing clicks
constexpr int kFilterStride = 16;    // the filter sweep is recomputed every this many samples
constexpr float kOpenFilterHz = 15000.f;
constexpr float kInaudible = 1e-3f;  // -60 dB

void AddLayer(const SoundLayer& layer, std::uint32_t seed, std::vector<float>& out) {
  const int first = static_cast<int>(std::lround(std::max(layer.delay, 0.f) * kRate));
  const int count = static_cast<int>(std::lround(std::max(layer.length, 0.f) * kRate));
  if (count <= 0) return;
  Oscillator osc(layer.waveform, seed);
  LowPassFilter filter;
  const float startHz = std::max(layer.startHz, 1.f);
  const float pitchRatio = std::max(layer.endHz, 1.f) / startHz;
  const float filterStart = std::max(layer.filterStartHz, 20.f);
  const float filterRatio = std::max(layer.filterEndHz, 20.f) / filterStart;
  const float attack = std::max(layer.attack, 1e-4f);
  const float fall = 4.6f / std::max(layer.decay, 1e-3f);
  const float fadeSamples = kEdgeFade * kRate;
  // Sweeps and the decay are running products: a pow or exp per sample would cost most of the time.
  const float pitchStep = std::pow(pitchRatio, 1.f / static_cast<float>(count));
  const float filterStep = std::pow(filterRatio, static_cast<float>(kFilterStride) / static_cast<float>(count));
  const float decayStep = std::exp(-fall / kRate);
  const float vibratoDepth = layer.vibratoSemitones / 12.f * 0.693147f;
  float hz = startHz;
  float cutoff = filterStart;
  float decay = 1.f;
  // A layer left fully open skips its filter.
  const bool filtered = std::min(filterStart, filterStart * filterRatio) < kOpenFilterHz;
  const int end = std::min(count, static_cast<int>(out.size()) - first);
  const int fadeFrom = count - static_cast<int>(fadeSamples);
  const float fadeScale = 1.f / fadeSamples;
  float t = 0.f;
  for (int i = 0; i < end; ++i, t += 1.f / kRate) {
    if (filtered && i % kFilterStride == 0) {
      filter.Set(cutoff, layer.resonance);
      cutoff *= filterStep;
    }
    float pitch = hz;
    if (vibratoDepth != 0.f) pitch *= std::exp(vibratoDepth * std::sin(6.28318530718f * layer.vibratoHz * t));
    float amp = 1.f;
    if (t < attack) {
      amp = t / attack;
    } else {
      amp = decay;
      decay *= decayStep;
      if (decay < kInaudible) break;  // the rest of the layer is below hearing
    }
    if (i >= fadeFrom) amp *= static_cast<float>(count - i) * fadeScale;
    const float x = osc.Next(pitch);
    out[first + i] += layer.gain * amp * (filtered ? filter.Process(x) : x);
    hz *= pitchStep;
  }
}

}  // namespace

engine::AudioClipPtr SoundEffectSynth::Render(const SoundEffectRecipe& recipe) {
  float seconds = 0.f;
  for (const SoundLayer& layer : recipe.layers) seconds = std::max(seconds, layer.delay + layer.length);
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.f);
  std::uint32_t seed = recipe.seed;
  for (const SoundLayer& layer : recipe.layers) AddLayer(layer, seed++ * 2654435761u + 1u, samples);
  // Layers that meet at their peaks are rounded off above 0.8 rather than clipped, staying below 1.
  for (float& s : samples) {
    const float a = std::abs(s);
    if (a > 0.8f) s = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), s);
  }
  return std::make_shared<engine::AudioClip>(recipe.id, 1, std::move(samples));
}

}  // namespace bastivor
