// Plays a composed score as a stream: runs in the audio callback, starting each note on a voice from
// a fixed pool at its frame, mixing the voices in stereo with a ping-pong echo. Everything it needs is
// allocated when it is made, so rendering never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "game/audio/drum_voice.h"
#include "game/audio/music_score.h"
#include "game/audio/synth_voice.h"

namespace bastivor {

class MusicSequencer : public engine::AudioStream {
 public:
  explicit MusicSequencer(std::shared_ptr<const MusicScore> score);

  int Render(float* stereo, int frames) override;
  void Rewind() override;

 private:
  struct PitchedSlot {
    SynthVoice voice;
    std::int64_t releaseAt = 0;
    std::int64_t startedAt = 0;
    float left = 0.f, right = 0.f;
    bool held = false;
  };
  struct DrumSlot {
    DrumVoice voice;
    std::int64_t startedAt = 0;
    float left = 0.f, right = 0.f;
  };
  static constexpr int kPitchedVoices = 24;
  static constexpr int kDrumVoices = 8;

  void StartNote(const MusicNote& note);
  const InstrumentPatch& PatchFor(MusicPart part) const;

  std::shared_ptr<const MusicScore> score_;
  std::array<PitchedSlot, kPitchedVoices> pitched_;
  std::array<DrumSlot, kDrumVoices> drums_;
  std::vector<float> echo_;  // two delay lines, interleaved
  std::size_t echoPos_ = 0;
  float echoFeedback_ = 0.f;
  float echoMix_ = 0.f;
  std::int64_t position_ = 0;
  std::size_t nextNote_ = 0;
};

}  // namespace bastivor
