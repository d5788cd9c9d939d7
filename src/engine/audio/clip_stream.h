// Plays a PCM clip through the streaming path (music from samples rather than a generator): mono
// clips come out on both sides.
#pragma once

#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream.h"

namespace engine {

class ClipStream : public AudioStream {
 public:
  explicit ClipStream(AudioClipPtr clip) : clip_(std::move(clip)) {}
  int Render(float* stereo, int frames) override;
  void Rewind() override { frame_ = 0; }

 private:
  AudioClipPtr clip_;
  std::size_t frame_ = 0;
};

}  // namespace engine
