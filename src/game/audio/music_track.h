// One piece of the game's music as the composer sets it: tempo, key, harmony, the instruments and the
// drum patterns. The score is composed from this, deterministically, by MusicScore. The game's tracks
// are content (music.json).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/audio/instrument_patch.h"

namespace bastivor {

struct MusicTrack {
  std::string name;
  float bpm = 100.f;
  int bars = 32;                                    // of four beats; the length of one play
  int rootNote = 57;                                // MIDI note of the key's root (57 = A3)
  std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};  // semitones above the root
  std::vector<int> progression = {0, 4, 5, 3};      // scale degree of each bar's chord, cycled
  InstrumentPatch lead;
  InstrumentPatch bass;
  InstrumentPatch pad;
  InstrumentPatch arp;
  // Sixteen steps a bar. Bass: 'x' root, 'o' root an octave up, 'f' fifth, '.' rest.
  // Drums: 'x' hit, 'a' accented hit, '.' rest.
  std::string bassPattern = "x.......x.......";
  std::string kickPattern = "x.......x.......";
  std::string snarePattern = "....x.......x...";
  std::string hatPattern = "..x...x...x...x.";
  float melodyDensity = 0.6f;  // chance of a melody note on each eighth
  int leadOctave = 1;          // above the root
  bool arpThroughout = false;  // the arpeggio plays under the melody too, not only in the breaks
  float swing = 0.f;           // delay of the off sixteenths, as a fraction of a sixteenth
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;
  float echoMix = 0.2f;
  std::uint32_t seed = 1;
};

}  // namespace bastivor
