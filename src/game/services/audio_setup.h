// The game's sound, built at start-up from the content's recipes: installs the backend, synthesises the
// effects, composes the playlist, creates the AudioController and routes the battle's sounds to it. The
// app makes one after GameMain has started (the controller reads its profile) and drops it before
// GameMain; headless runs pass no backend and get the silent one.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "game/audio/sound_library.h"
#include "game/core/game_config_template.h"
#include "game/services/audio_battle_hook.h"
#include "game/services/audio_controller.h"

namespace bastivor {

class AudioSetup {
 public:
  // The effects synthesised and the playlist composed from the content's recipes: the slow part,
  // with no state of its own, so the window can have it made on another thread while it starts.
  struct Made {
    SoundLibrary sounds;
    std::vector<engine::AudioClipPtr> music;
    double milliseconds = 0;
  };
  static Made Make(const GameConfigTemplate& content);

  // The controller stands at `position`, and the listener starts there looking along +z, so the
  // interface's position-less sounds are heard centred and at full loudness. The camera moves the
  // listener with it once there is one (AudioBackend::SetListener). Without `made` it is made here.
  static std::unique_ptr<AudioSetup> Create(const GameConfigTemplate& content,
                                            std::shared_ptr<engine::AudioBackend> backend = nullptr,
                                            const glm::vec3& position = glm::vec3(0.f),
                                            std::optional<Made> made = std::nullopt);
  // Disconnects the battle, stops the music and puts the silent backend back.
  ~AudioSetup();
  AudioSetup(const AudioSetup&) = delete;
  AudioSetup& operator=(const AudioSetup&) = delete;

  // Once a frame, after the game's own step.
  void Update();

  AudioController& controller() { return *controller_; }
  const SoundLibrary& sounds() const { return sounds_; }

 private:
  AudioSetup() = default;

  SoundLibrary sounds_;
  std::unique_ptr<AudioController> controller_;
  std::unique_ptr<AudioBattleHook> battleHook_;
};

}  // namespace bastivor
