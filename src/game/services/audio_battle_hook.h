// Connects the battle's sounds to the audio controller: a tower record names its fire and hit sounds
// by id, which are looked up in the synthesised sound library.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_library.h"
#include "game/battle/battle_audio_hook.h"

namespace bastivor {

class AudioBattleHook : public BattleAudioHook {
 public:
  explicit AudioBattleHook(const SoundLibrary& library);

  void PlayAudio(const std::string& clipId, const glm::vec3& position) override;
  void PlayTowerDown() override;

 private:
  std::unordered_map<std::string, engine::AudioClipPtr> clips_;
  std::unordered_set<std::string> warned_;
};

}  // namespace bastivor
