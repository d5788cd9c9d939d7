/*
 * Assembles the sound system in dependency order: backend, listener, sounds, controller, battle
 * hook. Create accepts sounds and music made beforehand or makes them itself, then moves them into
 * the setup and its controller. The setup owns both the controller and the hook, while the battle
 * holds only a raw pointer to the hook, so the destructor withdraws that pointer before anything
 * is freed.
 */
#include "game/services/audio_setup.h"

#include <chrono>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/audio/interface_sounds.h"
#include "game/audio/music_library.h"
#include "game/battle/battle_hooks.h"
#include "game/core/game_main.h"

namespace bastivor {

namespace {

// A tower naming a sound no recipe makes would stay silent without anyone knowing why.
void CheckTowerSounds(const GameConfigTemplate& content, const SoundLibrary& sounds) {
  for (const auto& tower : content.towerTemplates) {
    if (!tower) continue;
    for (const auto& [field, id] : {std::pair{"fireSFX", &tower->fireSFX}, std::pair{"hitSFX", &tower->hitSFX}}) {
      // An empty id means the tower has no such sound and is not reported.
      if (!id->empty() && !sounds.Find(*id)) {
        engine::Log::Warning("Tower '{0}': {1} '{2}' is no sound effect the game makes; it plays nothing.",
                             tower->UniqueID, field, *id);
      }
    }
  }
}

}  // namespace

AudioSetup::Made AudioSetup::Make(const GameConfigTemplate& content) {
  // A steady clock, so a change of the system time during the build cannot distort the measured
  // duration.
  const auto began = std::chrono::steady_clock::now();
  Made made;
  made.sounds = SoundLibrary::Build(content.soundEffects);
  made.music = MusicLibrary::BuildPlaylist(content.musicTracks);
  made.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  return made;
}

std::unique_ptr<AudioSetup> AudioSetup::Create(const GameConfigTemplate& content,
                                               std::shared_ptr<engine::AudioBackend> backend, const glm::vec3& position,
                                               std::optional<Made> made) {
  // Comes first because the listener, the volumes and the first track all go to whichever backend
  // is installed.
  engine::Audio::SetBackend(std::move(backend));
  engine::Audio::Backend().SetListener(position, glm::vec3(0.f, 0.f, 1.f));
  std::unique_ptr<AudioSetup> setup(new AudioSetup);
  if (!made) made = Make(content);
  setup->sounds_ = std::move(made->sounds);
  CheckTowerSounds(content, setup->sounds_);
  auto controller = std::make_unique<AudioController>();
  controller->music = std::move(made->music);
  // Time spent in Make, even if that ran earlier on another thread; waiting for it is not
  // included.
  const double took = made->milliseconds;
  controller->clickSFX = setup->sounds_.Find(InterfaceSounds::kClick);
  controller->purchaseSFX = setup->sounds_.Find(InterfaceSounds::kPurchase);
  controller->towerDownSFX = setup->sounds_.Find(InterfaceSounds::kTowerDown);
  controller->worldPosition = position;
  engine::Log::Info("Sound on the {0} backend: {1} effects synthesised and {2} music tracks composed in {3:.1f} ms.",
                    engine::Audio::Backend().Name(), setup->sounds_.Clips().size(), controller->music.size(), took);
  setup->controller_ = std::move(controller);
  // Needs the playlist and position filled in: OnEnable draws its starting index from the size of
  // music and copies worldPosition for the position-less sounds.
  setup->controller_->OnEnable();
  setup->battleHook_ = std::make_unique<AudioBattleHook>(setup->sounds_);
  BattleHooks::Installed().audio = setup->battleHook_.get();
  return setup;
}

AudioSetup::~AudioSetup() {
  // Only this setup's own hook is withdrawn; one installed later by someone else stays connected.
  if (BattleHooks::Installed().audio == battleHook_.get()) BattleHooks::Installed().audio = nullptr;
  // Destroyed while the backend is still installed, since the controller's destructor stops the
  // music player.
  controller_.reset();
  engine::Audio::SetBackend(nullptr);
}

void AudioSetup::Update() {
  controller_->Update();
  engine::Audio::Backend().Update();
}

}  // namespace bastivor
