/*
 * Drives the synthesizer's oscillator, low-pass filter and envelope one sample at a time, with
 * durations counted at 44100 samples a second. The parts are tested apart, except that the filter
 * is fed by a noise oscillator. Limits are mostly loose bounds on level and time rather than exact
 * samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/audio/envelope.h"
#include "game/audio/low_pass_filter.h"
#include "game/audio/oscillator.h"

namespace bastivor {
namespace {

TEST(OscillatorTest, EveryWaveformStaysInRangeAcrossThePitchRange) {
  for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw, Waveform::Noise}) {
    // 30000 Hz lies above half the sample rate, 22050 Hz, so it tests a pitch that cannot be
    // represented.
    for (float hz : {20.f, 440.f, 5000.f, 30000.f}) {
      Oscillator osc(w, 3);
      float peak = 0.f;
      // A quarter of a second holds five cycles even at 20 Hz, enough for the peak to be reached.
      for (int i = 0; i < 44100 / 4; ++i) {
        const float v = osc.Next(hz);
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::abs(v));
      }
      EXPECT_LE(peak, 1.3f) << static_cast<int>(w) << " at " << hz;  // band-limiting overshoots a little
      EXPECT_GT(peak, 0.3f) << static_cast<int>(w) << " at " << hz;
    }
  }
}

TEST(LowPassFilterTest, StaysStableAtExtremeSettingsAndPassesDirectCurrent) {
  for (float cutoff : {5.f, 200.f, 8000.f, 40000.f}) {
    for (float resonance : {0.f, 0.7071f, 4.f, 50.f}) {
      LowPassFilter filter;
      filter.Set(cutoff, resonance);
      Oscillator noise(Waveform::Noise, 9);
      float peak = 0.f;
      for (int i = 0; i < 44100; ++i) peak = std::max(peak, std::abs(filter.Process(noise.Next(0.f))));
      EXPECT_TRUE(std::isfinite(peak)) << cutoff << "/" << resonance;
      EXPECT_LT(peak, 40.f) << cutoff << "/" << resonance;
      float last = 0.f;
      // The filter is not reset after the noise, so it must also shed that state before settling
      // on the constant input.
      for (int i = 0; i < 4 * 44100; ++i) last = filter.Process(0.5f);  // a 20 Hz, Q 50 ring takes seconds to settle
      EXPECT_NEAR(last, 0.5f, 0.01f) << cutoff << "/" << resonance;
    }
  }
}

TEST(EnvelopeTest, RisesHoldsAndReleasesToIdle) {
  // In order: attack time, decay time, sustain level, release time. The attack of 0.01 s is the
  // 441 samples counted below.
  Envelope env({0.01f, 0.05f, 0.5f, 0.1f});
  EXPECT_FALSE(env.IsActive());
  env.NoteOn();
  float peak = 0.f;
  for (int i = 0; i < 441; ++i) peak = std::max(peak, env.Next());
  EXPECT_NEAR(peak, 1.f, 1e-3f) << "the attack reaches full level in its time";
  for (int i = 0; i < 44100; ++i) env.Next();
  EXPECT_NEAR(env.Next(), 0.5f, 1e-3f);
  env.NoteOff();
  int samples = 0;
  // The cap keeps the test finite if the envelope never goes idle.
  while (env.IsActive() && samples < 44100) {
    env.Next();
    ++samples;
  }
  EXPECT_FALSE(env.IsActive());
  // Accepts 6615 ± 4410 samples, that is from 2205 to 11025, or half to two and a half times the
  // release time.
  EXPECT_NEAR(samples, 0.1f * 44100 * 1.5f, 0.1f * 44100);  // about the release time, to near silence
  EXPECT_EQ(env.Next(), 0.f);
}

TEST(EnvelopeTest, ZeroSustainEndsByItselfAndARetriggerDoesNotJumpToZero) {
  Envelope env({0.001f, 0.02f, 0.f, 0.1f});
  env.NoteOn();
  for (int i = 0; i < 44100 && env.IsActive(); ++i) env.Next();
  EXPECT_FALSE(env.IsActive()) << "a struck sound with no sustain stops without a note-off";
  Envelope held({0.1f, 0.1f, 0.8f, 0.5f});
  held.NoteOn();
  for (int i = 0; i < 44100; ++i) held.Next();
  held.NoteOff();
  // Only about 2 ms of a 0.5 s release pass, so the level is still well above zero when the note
  // starts again.
  for (int i = 0; i < 100; ++i) held.Next();
  const float before = held.Next();
  held.NoteOn();
  EXPECT_GE(held.Next(), before);
}

}  // namespace
}  // namespace bastivor
