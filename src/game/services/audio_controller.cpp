/*
 * Keeps one music track playing at a time and passes sound effects to the audio backend. OnEnable
 * publishes the instance and profile through statics, which the static PlayAudio overloads read,
 * so effects stay silent until it has run. Update notices that a track has ended and moves the
 * playlist on; the options screen and device settings reach the controller through two
 * subscriptions.
 */
#include "game/services/audio_controller.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/game_main.h"
#include "game/persistence/device_settings.h"
#include "game/persistence/player_profile.h"
#include "game/ui/options/options_screen_ui.h"

namespace bastivor {

AudioController::~AudioController() {
  musicToggle_.Reset();
  settingsChanged_.Reset();
  player.Stop();
  // A controller that has since been replaced as Instance must not clear its successor's statics.
  if (Instance == this) {
    Instance = nullptr;
    // The static door stays usable, but must not reach a profile that may go with the game.
    playerProfile = nullptr;
  }
}

void AudioController::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  Instance = this;
  myPosition = worldPosition;
  // Must precede GetNextTrack: without a profile MusicOn is false and no track would start.
  playerProfile = GameMain::PlayerProfile;
  index = engine::Random::Range(0, static_cast<std::int32_t>(music.size()));
  ApplyVolumes();
  GetNextTrack();
  musicToggle_ = OptionsScreenUI::OnMusicToggle.Subscribe([this] { MusicToggle(); });
  settingsChanged_ = DeviceSettings::OnChanged.Subscribe([] { ApplyVolumes(); });
}

float AudioController::GainOf(int percent) {
  // Out-of-range settings are clamped first. 50 percent gives 0.5 * 0.5 = 0.25, and 130 counts as
  // 100 and gives 1.
  const float v = static_cast<float>(std::clamp(percent, 0, 100)) / 100.f;
  return v * v;
}

void AudioController::ApplyVolumes() {
  const DeviceSettings& settings = DeviceSettings::Current();
  sfxVolume = GainOf(settings.effectsVolume);
  engine::Audio::Backend().SetMusicVolume(GainOf(settings.musicVolume));
}

bool AudioController::MusicOn() const { return playerProfile && playerProfile->musicEnabled; }

void AudioController::Update() {
  // Tracks don't loop, so a player that has stopped while music is on means the track is over.
  if (MusicOn() && !player.isPlaying()) GetNextTrack();
}

void AudioController::GetNextTrack() {
  if (!MusicOn() || music.empty()) return;
  // The index moves before it is used: with three tracks, a starting index of 2 plays track 0
  // first.
  index = index + 1 >= static_cast<std::int32_t>(music.size()) ? 0 : index + 1;
  const engine::AudioClipPtr& clip = music[index];
  // An empty entry plays nothing; the next frame moves on.
  if (!clip || clip->IsEmpty()) return;
  player.clip = clip;
  player.loop = false;
  player.Play();
  engine::Log::Info("Now playing: " + clip->name());
}

void AudioController::MusicToggle() {
  if (MusicOn()) {
    // Switching music back on starts the next track; the stopped one is not resumed.
    GetNextTrack();
  } else {
    player.Stop();
  }
}

void AudioController::PlayAudio(const engine::AudioClipPtr& clip) { PlayAudio(clip, myPosition, 1.f); }

void AudioController::PlayAudio(const engine::AudioClipPtr& clip, const glm::vec3& position) {
  PlayAudio(clip, position, 1.f);
}

void AudioController::PlayAudio(const engine::AudioClipPtr& clip, const glm::vec3& position, float volume) {
  if (!clip || clip->IsEmpty() || !playerProfile || !playerProfile->sfxEnabled || sfxVolume <= 0.f) return;
  engine::Audio::Backend().PlayOneShot(clip, position, sfxVolume * volume);
}

}  // namespace bastivor
