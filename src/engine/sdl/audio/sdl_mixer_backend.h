// The sound device of the game window, mixed by SDL_mixer: one-shot effects on mixer channels panned
// from the listener, and the music voice fed from a stream generator through the mixer's music hook.
// With no sound device it falls back to SDL's dummy driver and plays silently.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine::sdl {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the default device or, failing that, the dummy driver. Null, with a log line, only when
  // even the dummy driver does not open; the caller then uses the silent backend.
  static std::shared_ptr<SdlMixerBackend> Open();
  // The same without waiting: the default device opens on a worker thread (on a machine without sound
  // SDL takes a tenth of a second to give up on it), and Update finishes the job once it is done.
  // Until then music waits to start and effects are not heard; if nothing opens it stays silent.
  static std::shared_ptr<SdlMixerBackend> OpenInBackground();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view Name() const override;
  void PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward) override;
  void PlayMusic(const AudioClipPtr& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void Update() override;
  void SetMusicVolume(float volume) override;

  // The music's level at full volume: it sits under the effects.
  static constexpr float kMusicLevel = 0.5f;
  // The dummy driver was opened: everything plays, nothing is heard.
  bool IsDummyDriver() const;
  // A device is open and the mixer plays.
  bool IsOpen() const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
