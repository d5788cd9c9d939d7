#include "game/services/audio_battle_hook.h"

#include "engine/core/log.h"
#include "game/services/audio_controller.h"

namespace bastivor {

AudioBattleHook::AudioBattleHook(const SoundLibrary& library) {
  for (const auto& clip : library.Clips()) clips_.emplace(clip->name(), clip);
}

void AudioBattleHook::PlayAudio(const std::string& clipId, const glm::vec3& position) {
  auto found = clips_.find(clipId);
  if (found == clips_.end()) {
    // Content names a sound no recipe makes: say so once, then stay quiet for the rest of the battle.
    if (warned_.insert(clipId).second)
      engine::Log::Warning("No sound effect is called '{0}'; it plays nothing.", clipId);
    return;
  }
  AudioController::PlayAudio(found->second, position);
}

void AudioBattleHook::PlayTowerDown() {
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->towerDownSFX);
}

}  // namespace bastivor
