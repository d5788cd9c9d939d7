// What the game asks of a sound device: one-shot effects at world positions, heard from a listener,
// and one music voice that streams a clip as it plays. Called on the main thread only.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;

  // Plays a PCM clip once at `position` with `volume` (1 = as recorded), panned and attenuated
  // relative to the listener; the backend mixes it and lets it go by itself. Empty or streamed clips
  // are ignored.
  virtual void PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) = 0;
  // Where effects are heard from; `forward` is the listener's view direction (only its ground-plane
  // part counts).
  virtual void SetListener(const glm::vec3& position, const glm::vec3& forward) = 0;

  // Starts the clip on the music voice from its start, replacing whatever it played.
  virtual void PlayMusic(const AudioClipPtr& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  // True from PlayMusic until the stream ends (not looping) or StopMusic.
  virtual bool IsMusicPlaying() const = 0;
  // The music voice's gain, 0..1 of the backend's own music level (1 until told otherwise).
  virtual void SetMusicVolume(float volume) { (void)volume; }

  // Once a frame: releases what the mixer has finished with.
  virtual void Update() {}
};

}  // namespace engine
