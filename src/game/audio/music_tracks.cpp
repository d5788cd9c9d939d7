/*
 * Builds three tracks in code, each starting from the MusicTrack defaults and replacing what gives
 * it its character. Chords are scale degrees counted from 0, so 4 is the fifth chord, and patterns
 * are read one character per sixteenth. The list is made once and shared by reference.
 */
#include "game/audio/music_tracks.h"

namespace bastivor {

namespace {

using W = Waveform;

// Arguments are positional and mostly floats, so a swapped pair still compiles; keep the order in
// step with the calls below.
InstrumentPatch Patch(W waveform, W second, float secondMix, float detuneCents, Envelope::Shape envelope, float cutoff,
                      float filterEnvelope, float resonance, float gain, float pan) {
  InstrumentPatch p;
  p.waveform = waveform;
  p.secondWaveform = second;
  p.secondMix = secondMix;
  p.detuneCents = detuneCents;
  p.envelope = envelope;
  p.cutoffHz = cutoff;
  p.filterEnvelopeHz = filterEnvelope;
  p.resonance = resonance;
  p.gain = gain;
  p.pan = pan;
  return p;
}

MusicTrack MorningRamparts() {
  MusicTrack t;
  t.name = "Morning Ramparts";
  t.bpm = 104;
  t.bars = 32;                       // 74 s
  t.rootNote = 55;                   // G
  t.scale = {0, 2, 4, 5, 7, 9, 11};  // major
  t.progression = {0, 4, 5, 3};      // I V vi IV
  t.lead = Patch(W::Square, W::Triangle, 0.4f, 0, {0.004f, 0.25f, 0.5f, 0.12f}, 1800, 2200, 0.9f, 0.2f, 0.15f);
  t.bass = Patch(W::Triangle, W::Sine, 0.5f, 0, {0.003f, 0.2f, 0.7f, 0.08f}, 900, 400, 0.7f, 0.32f, 0.f);
  t.pad = Patch(W::Saw, W::Saw, 0.5f, 9, {0.35f, 1.2f, 0.6f, 0.8f}, 1100, 500, 0.7f, 0.07f, -0.2f);
  t.arp = Patch(W::Triangle, W::Square, 0.2f, 0, {0.002f, 0.12f, 0.2f, 0.08f}, 3000, 1500, 0.8f, 0.09f, 0.4f);
  // The fifth on step 14 leads into the next bar; the root on 12 is cut to 1.7 sixteenths to make
  // room for it.
  t.bassPattern = "x...x...x...x.f.";
  t.kickPattern = "a.......x.......";
  t.snarePattern = "....x.......x...";
  t.hatPattern = "x.x.x.x.x.x.x.x.";
  t.melodyDensity = 0.55f;
  t.leadOctave = 1;
  t.echoBeats = 0.75f;
  t.echoFeedback = 0.25f;
  t.echoMix = 0.18f;
  // Picks the melody and the small changes in loudness; another seed gives another tune over the
  // same chords.
  t.seed = 1104;
  return t;
}

MusicTrack IronVanguard() {
  MusicTrack t;
  t.name = "Iron Vanguard";
  t.bpm = 132;
  t.bars = 40;                       // 73 s
  t.rootNote = 50;                   // D
  // The raised seventh, 11, makes the chord on degree 4 major: 7, 11 and 14 semitones above the
  // root.
  t.scale = {0, 2, 3, 5, 7, 8, 11};  // harmonic minor
  t.progression = {0, 5, 3, 4};      // i VI iv V
  t.lead = Patch(W::Saw, W::Saw, 0.5f, 12, {0.003f, 0.18f, 0.55f, 0.1f}, 1200, 3200, 2.2f, 0.13f, -0.1f);
  t.bass = Patch(W::Saw, W::Square, 0.3f, 0, {0.002f, 0.12f, 0.5f, 0.05f}, 500, 900, 1.4f, 0.28f, 0.f);
  t.pad = Patch(W::Square, W::Saw, 0.5f, 7, {0.2f, 0.8f, 0.5f, 0.5f}, 800, 300, 0.7f, 0.05f, 0.25f);
  t.arp = Patch(W::Square, W::Square, 0.f, 0, {0.001f, 0.08f, 0.1f, 0.05f}, 2500, 2500, 1.5f, 0.07f, 0.35f);
  t.bassPattern = "x.xox.xox.xox.xf";
  t.kickPattern = "a...x...a...x...";
  t.snarePattern = "....a.......a..x";
  t.hatPattern = "x.xxx.xxx.xxx.xx";
  t.melodyDensity = 0.7f;
  t.leadOctave = 1;
  // Sixteenths then run through the main phrases as well as the break, which here is bars 16 to
  // 23.
  t.arpThroughout = true;
  t.echoBeats = 0.5f;
  t.echoFeedback = 0.2f;
  t.echoMix = 0.12f;
  t.seed = 2132;
  return t;
}

MusicTrack FrostLanterns() {
  MusicTrack t;
  t.name = "Frost Lanterns";
  t.bpm = 76;
  t.bars = 20;                         // 66 s
  t.rootNote = 57;                     // A
  // The sixth of 9 semitones, where natural minor has 8, makes the chord on degree 3 major: 5, 9
  // and 12.
  t.scale = {0, 2, 3, 5, 7, 9, 10};    // dorian
  // Six chords do not divide the eight-bar phrase, so a returning motif meets new harmony: the one
  // in bar 8 sits on degree 0 and comes back in bar 10 on degree 5.
  t.progression = {0, 3, 0, 6, 5, 3};  // i IV i VII VI IV
  t.lead = Patch(W::Sine, W::Triangle, 0.3f, 4, {0.03f, 0.6f, 0.55f, 0.5f}, 3000, 1000, 0.7f, 0.2f, 0.2f);
  t.bass = Patch(W::Sine, W::Triangle, 0.25f, 0, {0.01f, 0.5f, 0.8f, 0.3f}, 600, 200, 0.7f, 0.32f, 0.f);
  t.pad = Patch(W::Triangle, W::Saw, 0.35f, 14, {0.9f, 2.0f, 0.7f, 1.5f}, 1400, 800, 1.1f, 0.09f, -0.3f);
  t.arp = Patch(W::Sine, W::Sine, 0.5f, 0, {0.004f, 0.35f, 0.f, 0.3f}, 5000, 0, 0.7f, 0.12f, 0.5f);
  t.bassPattern = "x.......f.......";
  t.kickPattern = "x...............";
  t.snarePattern = "............x...";
  t.hatPattern = "..x...x...x..xx.";
  t.melodyDensity = 0.35f;
  t.leadOctave = 1;
  // About 43 ms at this tempo. It moves odd steps only: the hat on 13, half of the arpeggio and
  // two hits of the snare fill, while the melody, on even steps, stays put.
  t.swing = 0.22f;
  // About 1.2 s, so repeats fall between the beats and overlap the slow notes.
  t.echoBeats = 1.5f;
  t.echoFeedback = 0.45f;
  t.echoMix = 0.35f;
  t.seed = 3076;
  return t;
}

}  // namespace

const std::vector<MusicTrack>& MusicTracks::All() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<MusicTrack> tracks = {MorningRamparts(), IronVanguard(), FrostLanterns()};
  return tracks;
}

}  // namespace bastivor
