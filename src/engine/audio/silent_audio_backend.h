// The backend of headless runs and tests: keeps a record of what was asked and synthesises nothing.
// Music "plays" until stopped or until FinishMusic says the track reached its end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  struct OneShot {
    std::string clip;
    glm::vec3 position;
    float volume;
  };
  // A long headless run fires millions of shots; beyond this many only the count grows.
  static constexpr std::size_t kMaxRecords = 4096;

  std::string_view Name() const override { return "silent"; }
  void PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward) override;
  void PlayMusic(const AudioClipPtr& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return musicPlaying_; }
  void SetMusicVolume(float volume) override;
  float MusicVolume() const { return musicVolume_; }

  // The current track ends as if played through; a looping one starts over instead.
  void FinishMusic();

  const std::vector<OneShot>& OneShots() const { return oneShots_; }
  std::size_t OneShotCount() const { return oneShotCount_; }
  // Names of the clips started on the music voice, in order.
  const std::vector<std::string>& MusicStarts() const { return musicStarts_; }
  std::size_t MusicStops() const { return musicStops_; }
  const glm::vec3& ListenerPosition() const { return listenerPosition_; }
  const glm::vec3& ListenerForward() const { return listenerForward_; }
  void Clear();

 private:
  std::vector<OneShot> oneShots_;
  std::size_t oneShotCount_ = 0;
  std::vector<std::string> musicStarts_;
  std::size_t musicStops_ = 0;
  bool musicPlaying_ = false;
  bool musicLoops_ = false;
  float musicVolume_ = 1.f;
  glm::vec3 listenerPosition_{0.f};
  glm::vec3 listenerForward_{0.f, 0.f, 1.f};
};

}  // namespace engine
