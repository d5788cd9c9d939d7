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

  // 0..1; music sits under the effects by default.
  void SetMusicVolume(float volume);
  // The dummy driver was opened: everything plays, nothing is heard.
  bool IsDummyDriver() const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
