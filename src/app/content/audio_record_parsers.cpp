#include "app/content/audio_record_parsers.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bastivor::app {

namespace {

// Pitches below 1 Hz and cutoffs below 20 Hz are what the synthesiser would clamp them to anyway;
// above half the sample rate nothing can sound.
const NumberRule kPitchHz = NumberRule::Between(1, 22050);
const NumberRule kCutoffHz = NumberRule::Between(20, 22050);
const NumberRule kUnit = NumberRule::Between(0, 1);
const NumberRule kSeconds = NumberRule::Between(0, 10);
// The filter is flat at 0.5 and treats anything lower as 0.5.
const NumberRule kResonance = NumberRule::Between(0.5, 20);

void ReadWaveform(RecordReader& r, std::string_view key, Waveform& out) { r.Read(key, out, kWaveformNames); }

// A whole number from `min` to `max`; out of range keeps the default.
void ReadWhole(RecordReader& r, std::string_view key, std::int32_t& out, std::int32_t min, std::int32_t max) {
  std::int64_t value = out;
  if (!r.Read(key, value, min)) return;
  if (value > max) {
    r.Problem(key, fmt::format("expected a whole number from {} to {}, found {}", min, max, value));
    return;
  }
  out = static_cast<std::int32_t>(value);
}

// The noise generators and the composer take 32-bit seeds.
void ReadSeed(RecordReader& r, std::uint32_t& out) {
  std::int64_t value = out;
  if (!r.Read("seed", value, 0)) return;
  constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (value > kMax) {
    r.Problem("seed", fmt::format("expected a whole number from 0 to {}, found {}", kMax, value));
    return;
  }
  out = static_cast<std::uint32_t>(value);
}

// A list of whole numbers within `rule`, at least one.
void ReadSteps(RecordReader& r, std::string_view key, std::vector<int>& out, NumberRule rule, std::string_view what) {
  std::vector<double> values;
  if (!r.Read(key, values, rule)) return;
  if (values.empty()) {
    r.Problem(key, fmt::format("needs at least one {}", what));
    return;
  }
  std::vector<int> steps;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != std::floor(values[i])) {
      r.Problem(fmt::format("{}[{}]", key, i),
                fmt::format("expected a whole number of {}s, found {}", what, values[i]));
      return;
    }
    steps.push_back(static_cast<int>(values[i]));
  }
  out = std::move(steps);
}

// Sixteen steps a bar, each one of `letters`.
void ReadPattern(RecordReader& r, std::string_view key, std::string& out, std::string_view letters,
                 std::string_view meaning) {
  std::string pattern;
  if (!r.Read(key, pattern)) return;
  const bool sixteen = pattern.size() == 16;
  const bool known = pattern.find_first_not_of(letters) == std::string::npos;
  if (!sixteen || !known) {
    r.Problem(key, fmt::format("expected sixteen steps, each {}; found \"{}\"", meaning, pattern));
    return;
  }
  out = std::move(pattern);
}

}  // namespace

SoundLayer ReadSoundLayer(RecordReader& r) {
  SoundLayer l;
  ReadWaveform(r, "waveform", l.waveform);
  r.Read("startHz", l.startHz, kPitchHz);
  r.Read("endHz", l.endHz, kPitchHz);
  r.Read("delay", l.delay, kSeconds);
  r.Read("length", l.length, NumberRule::Between(0.001, 10));
  r.Read("attack", l.attack, kSeconds);
  r.Read("decay", l.decay, NumberRule::Between(0.001, 10));
  r.Read("filterStartHz", l.filterStartHz, kCutoffHz);
  r.Read("filterEndHz", l.filterEndHz, kCutoffHz);
  r.Read("resonance", l.resonance, kResonance);
  r.Read("gain", l.gain, kUnit);
  r.Read("vibratoHz", l.vibratoHz, NumberRule::Between(0, 100));
  r.Read("vibratoSemitones", l.vibratoSemitones, NumberRule::Between(0, 12));
  return l;
}

void ReadSoundEffectFields(RecordReader& r, SoundEffectRecipe& out) {
  r.ReadRequired("id", out.id);
  ReadSeed(r, out.seed);
}

InstrumentPatch ReadInstrumentPatch(RecordReader& r) {
  InstrumentPatch p;
  ReadWaveform(r, "waveform", p.waveform);
  ReadWaveform(r, "secondWaveform", p.secondWaveform);
  r.Read("secondMix", p.secondMix, kUnit);
  r.Read("detuneCents", p.detuneCents, NumberRule::Between(-1200, 1200));
  r.Read("octaveShift", p.octaveShift, NumberRule::Between(-4, 4));
  r.Read("attack", p.envelope.attack, kSeconds);
  r.Read("decay", p.envelope.decay, kSeconds);
  r.Read("sustain", p.envelope.sustain, kUnit);
  r.Read("release", p.envelope.release, kSeconds);
  r.Read("cutoffHz", p.cutoffHz, kCutoffHz);
  r.Read("filterEnvelopeHz", p.filterEnvelopeHz, NumberRule::Between(0, 22050));
  r.Read("resonance", p.resonance, kResonance);
  r.Read("gain", p.gain, kUnit);
  r.Read("pan", p.pan, NumberRule::Between(-1, 1));
  return p;
}

void ReadMusicTrackFields(RecordReader& r, MusicTrack& t) {
  r.ReadRequired("name", t.name);
  r.Read("bpm", t.bpm, NumberRule::Between(20, 400));
  // A track without bars would be silence; the bound keeps a typo from composing for minutes.
  ReadWhole(r, "bars", t.bars, 1, 1024);
  ReadWhole(r, "rootNote", t.rootNote, 0, 127);
  ReadSteps(r, "scale", t.scale, NumberRule::Between(0, 11), "semitone");
  // Three octaves either way of a seven-note scale.
  ReadSteps(r, "progression", t.progression, NumberRule::Between(-21, 21), "scale degree");
  ReadPattern(r, "bassPattern", t.bassPattern, "xof.", "'x' root, 'o' octave, 'f' fifth or '.' rest");
  constexpr std::string_view kDrumSteps = "'x' hit, 'a' accent or '.' rest";
  ReadPattern(r, "kickPattern", t.kickPattern, "xa.", kDrumSteps);
  ReadPattern(r, "snarePattern", t.snarePattern, "xa.", kDrumSteps);
  ReadPattern(r, "hatPattern", t.hatPattern, "xa.", kDrumSteps);
  r.Read("melodyDensity", t.melodyDensity, kUnit);
  ReadWhole(r, "leadOctave", t.leadOctave, -3, 3);
  r.Read("arpThroughout", t.arpThroughout);
  r.Read("swing", t.swing, kUnit);
  // The echo's delay line is allocated for the whole delay.
  r.Read("echoBeats", t.echoBeats, NumberRule::Between(0, 8));
  // Feedback of 1 or more would ring for ever.
  r.Read("echoFeedback", t.echoFeedback, NumberRule::Between(0, 0.9));
  r.Read("echoMix", t.echoMix, kUnit);
  ReadSeed(r, t.seed);
}

}  // namespace bastivor::app
