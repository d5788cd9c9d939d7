// Plays the background music as an endless playlist from a random first track, and is the one door
// through which the game plays its sound effects. Both follow the profile's musicEnabled and
// sfxEnabled switches (off is off) and, when on, play at this device's music and effects volumes; it
// also holds the click, purchase and tower-placed sounds.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"

namespace bastivor {

class PlayerProfile;

class AudioController {
 public:
  AudioController() = default;
  ~AudioController();
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  // Engine callbacks. The first OnEnable publishes the controller, picks the random starting index,
  // starts the next track and listens to the options screen's music switch.
  void OnEnable();
  void Update();

  void GetNextTrack();
  void MusicToggle();

  static void PlayAudio(const engine::AudioClipPtr& clip);
  static void PlayAudio(const engine::AudioClipPtr& clip, const glm::vec3& position);
  static void PlayAudio(const engine::AudioClipPtr& clip, const glm::vec3& position, float volume);
  // The gain of a volume slider's percentage: its square, so that the slider's middle sounds about
  // half as loud rather than barely quieter.
  static float GainOf(int percent);
  // Takes the device's music and effects volumes into use (the music on the sound device's voice).
  static void ApplyVolumes();

  static inline AudioController* Instance = nullptr;
  static inline ::bastivor::PlayerProfile* playerProfile = nullptr;
  static inline glm::vec3 myPosition{0.f};
  static inline float sfxVolume = 1.f;

  std::int32_t index = 0;
  std::vector<engine::AudioClipPtr> music;  // an entry may be empty
  engine::AudioSource player;
  engine::AudioClipPtr towerDownSFX;
  engine::AudioClipPtr purchaseSFX;
  engine::AudioClipPtr clickSFX;
  glm::vec3 worldPosition{0.f};  // where the controller stands in the scene

 private:
  bool MusicOn() const;

  bool enabledOnce_ = false;
  engine::Subscription musicToggle_;
  engine::Subscription settingsChanged_;
};

}  // namespace bastivor
