// A player of one clip on the music voice: set the clip and the loop flag, play, stop, ask whether it
// still plays. The backend has one music voice, so one source plays at a time.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource {
 public:
  // Null: the process's backend (Audio::Backend) at each call.
  explicit AudioSource(AudioBackend* backend = nullptr) : backend_(backend) {}

  // Starts the clip from its beginning; without a clip it does nothing.
  void Play();
  void Stop();
  bool isPlaying() const;

  AudioClipPtr clip;
  bool loop = false;

 private:
  AudioBackend& backend() const;

  AudioBackend* backend_;
  bool started_ = false;
};

}  // namespace engine
