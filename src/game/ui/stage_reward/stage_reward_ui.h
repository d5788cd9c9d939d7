// Every tenth stage reached earns a one-time reward of premium currency. While one waits, a claim
// button shows the stage it is for; each press pays one block of ten stages and records it in the
// profile, so a block pays once for the life of the profile (prestige does not reset it).
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bastivor {

class PlayerProfile;
class SpawnManager;

class StageRewardUI : public engine::Behaviour {
 public:
  static constexpr std::int64_t kStagesPerReward = 10;

  engine::BehaviourHandle<engine::Button> claimButton;  // shown only while a reward waits
  engine::BehaviourHandle<engine::Text> claimText;      // the stage of the waiting reward
  engine::BehaviourHandle<engine::Text> rewardText;     // the amount paid per claim
  std::int32_t rewardValue = 50;                        // premium currency per claim
  ::bastivor::SpawnManager* spawnManager = nullptr;
  ::bastivor::PlayerProfile* playerProfile = nullptr;

  // Pays the waiting reward, if any.
  void ClaimReward();
  // The stage of the next unclaimed reward when one waits, else 0.
  std::int64_t WaitingStage() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription click_;
};

}  // namespace bastivor
