/*
 * Offers and pays the premium currency earned for each ten stages reached. Update asks
 * WaitingStage for the next unpaid stage and shows the button for it; ClaimReward asks again, pays
 * and moves maxRewardedLevel on by one block. That mark decides what is still owed, so several
 * unclaimed blocks are paid one press at a time, lowest first.
 */
#include "game/ui/stage_reward/stage_reward_ui.h"

#include <fmt/format.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/player_profile.h"
#include "game/services/audio_controller.h"
#include "game/ui/payout/payout_feedback_ui.h"

namespace bastivor {

void StageRewardUI::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  spawnManager = GameMain::SpawnManager;
  playerProfile = GameMain::PlayerProfile;
  if (engine::Text* t = rewardText.Get()) t->SetText(fmt::format("+{0}", rewardValue));
  if (engine::Button* b = claimButton.Get()) {
    click_ = b->onClick.Subscribe([this] { ClaimReward(); });
    // The button starts hidden; Update shows it once a reward waits.
    b->sceneObject().SetActive(false);
  }
}

// Integer division counts whole blocks: with 20 rewarded and a record of 37, r = 2 and h = 3, so
// stage 30 waits. After that claim r = 3, and the result is 0 until the record reaches 40.
std::int64_t StageRewardUI::WaitingStage() const {
  if (!spawnManager || !playerProfile) return 0;
  const std::int64_t r = playerProfile->maxRewardedLevel / kStagesPerReward;
  const std::int64_t h = spawnManager->maximumLevel / kStagesPerReward;
  if (spawnManager->maximumLevel < kStagesPerReward || r >= h) return 0;
  return kStagesPerReward * r + kStagesPerReward;
}

void StageRewardUI::Update() {
  const std::int64_t stage = WaitingStage();
  // Nothing waiting: a button already shown stays until it is pressed.
  if (stage == 0) return;
  if (engine::Text* t = claimText.Get()) t->SetText(fmt::format("Stage {0} Reward!", stage));
  if (engine::Button* b = claimButton.Get()) b->sceneObject().SetActive(true);
}

void StageRewardUI::ClaimReward() {
  // The stage of the reward claimed, which is what the player saw on the button.
  const std::int64_t stage = WaitingStage();
  // Also covers a missing profile, which WaitingStage reports as 0, so playerProfile can be used
  // below.
  if (stage == 0) return;
  if (CurrencyProfile* premium = CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium)) {
    premium->AddCurrency(rewardValue);
  }
  playerProfile->maxRewardedLevel += kStagesPerReward;
  // From the button, while it still stands where it was pressed.
  engine::Button* pressed = claimButton.Get();
  PayoutFeedbackUI::Announce(CurrencyType::Premium, rewardValue, pressed ? &pressed->sceneObject() : nullptr);
  // If another block waits, the next Update shows the button again with the new stage.
  if (engine::Button* b = claimButton.Get()) b->sceneObject().SetActive(false);
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  engine::Analytics::CustomEvent("Stage Gems Claimed", {{"Stage", std::to_string(stage)}});
}

}  // namespace bastivor
