// A track composed into timed notes: chords on the pad, a bass line, a melody built from motifs that
// follow the harmony, arpeggios in the breaks and the drum patterns, shaped into an intro, main
// phrases, breaks and an outro. Composed once on the main thread; the same track always gives the
// same score.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/audio/music_track.h"

namespace bastivor {

enum class MusicPart : std::uint8_t { Lead, Bass, Pad, Arp, Kick, Snare, Hat };

struct MusicNote {
  std::int64_t start = 0;   // frame
  std::int32_t length = 0;  // frames until release
  MusicPart part = MusicPart::Lead;
  float hz = 0.f;  // pitched parts only
  float velocity = 1.f;
};

class MusicScore {
 public:
  // Silence for releases and echoes after the last bar, in seconds.
  static constexpr double kTailSeconds = 2.5;

  static std::shared_ptr<const MusicScore> Compose(const MusicTrack& track);

  const MusicTrack& track() const { return track_; }
  const std::vector<MusicNote>& notes() const { return notes_; }  // by start frame
  double framesPerBeat() const { return framesPerBeat_; }
  std::int64_t totalFrames() const { return totalFrames_; }
  double seconds() const;

 private:
  MusicTrack track_;
  std::vector<MusicNote> notes_;
  double framesPerBeat_ = 0;
  std::int64_t totalFrames_ = 0;
};

}  // namespace bastivor
