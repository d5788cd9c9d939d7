// The sounds the battle plays: shots, hits and the tower landing. Absent until the audio controller
// exists; calls are skipped then.
#pragma once

#include <glm/vec3.hpp>
#include <string>

namespace bastivor {

class BattleAudioHook {
 public:
  virtual ~BattleAudioHook() = default;
  virtual void PlayAudio(const std::string& clipId, const glm::vec3& position) = 0;
  virtual void PlayTowerDown() = 0;
};

}  // namespace bastivor
