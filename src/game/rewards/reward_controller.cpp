/*
 * Runs two separate timers from one Tick: the boost stock, spent by the time passed in, and the
 * gold bonus, a two-phase cycle moved by the frame delta. While nextGoldBonus is above 0 it counts
 * down; at 0 the bonus is on offer and nextGoldBonusTimeOut runs instead, until a payout, a lapse
 * or a prestige draws a new countdown. The video offers end in AddBoostTime or AwardGoldBonus.
 * Events tell listeners of each change.
 */
#include "game/rewards/reward_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/services/monetisation_manager.h"

namespace bastivor {
namespace {

void SendRewardEvent(const char* name) {
  engine::Analytics::CustomEvent(name, {{"HasDisabledAds", UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds)}});
}

}  // namespace

// The boost carries on from the profile, while the bonus cycle is not restored: each new
// controller starts with the fixed first countdown of 30 seconds.
RewardController::RewardController(PlayerProfile& profile) : profile_(profile) {
  boostTimeRemaining = profile_.boostTimeRemaining;
  OnBoostTimeChange.Raise(boostTimeRemaining);
  GetFirstGoldBonustTime();
}

// OfflineGold is static and would otherwise carry its amount over to the next controller.
RewardController::~RewardController() { OfflineGold = 0; }

void RewardController::Tick(double timePassed) {
  if (boostTimeRemaining > 0) {
    // Time never runs backwards here, and a NaN must not reach the save.
    const float spent = timePassed > 0 ? static_cast<float>(timePassed) : 0.f;
    boostTimeRemaining = std::max(boostTimeRemaining - spent, 0.f);
    OnBoostTimeChange.Raise(boostTimeRemaining);
  }

  // Below the required stage the countdown stands still rather than running unseen, so its 30
  // seconds begin once stage 5 is reached. The boost above has been spent by then.
  if (HighestStage() < GoldBonusStage) return;

  const float frame = engine::Time::deltaTime();
  if (nextGoldBonus > 0) {
    nextGoldBonus -= frame;
    // Landing on exactly 0 counts as due too: 0 means "on offer", and an offer needs its amount.
    if (nextGoldBonus <= 0) {
      // The amount is fixed before the event, so listeners can read it, and is at least 500: a
      // computed 180 becomes 500.
      OfflineGold = std::max(CalcUtils::GetOfflineGold(OfflineGoldTime, false, true), minimumReward);
      nextGoldBonus = 0;
      OnGoldBonusReady.Raise();
      nextGoldBonusTimeOut = GoldBonusTimer;
    }
  }
  // Not an else: the frame that makes the offer also counts against it. With 0.01 s left and a
  // frame of 0.02 s, the timeout is set to 60 and drops at once to 59.98.
  if (nextGoldBonus <= 0) {
    nextGoldBonusTimeOut -= frame;
    // A lapse leaves OfflineGold untouched, which is what lets a video finished late still pay the
    // lapsed amount.
    if (nextGoldBonusTimeOut < 0) GetNewGoldBonustTime();
  }
}

void RewardController::AddBoostTime() {
  boostTimeRemaining += BoostPerVideo;
  OnBoostTimeChange.Raise(boostTimeRemaining);
  SendRewardEvent("Rewarded Add Boost");
}

double RewardController::GetGoldMultiplier() const { return boostTimeRemaining > 0 ? 2.0 : 1.0; }

void RewardController::AwardGoldBonus() {
  profile_.Gold.AddCurrency(OfflineGold);
  GetNewGoldBonustTime();
  SendRewardEvent("Rewarded Gold Bonus");
}

void RewardController::PrestigeAccount() {
  // A video still playing across the reset then pays the minimum of 500, not gold worked out from
  // the old world's rate.
  OfflineGold = minimumReward;
  GetNewGoldBonustTime();
}

void RewardController::GetFirstGoldBonustTime() {
  nextGoldBonus = GoldBonusTimeInitial;
  engine::Log::Info("Next gold bonus in {0} seconds", nextGoldBonus);
  OnGoldBonusRestart.Raise();
}

void RewardController::GetNewGoldBonustTime() {
  nextGoldBonus = engine::Random::Range(GoldBonusTimeMin, GoldBonusTimeMax);
  engine::Log::Info("Next gold bonus in {0} seconds", nextGoldBonus);
  OnGoldBonusRestart.Raise();
}

bool RewardController::ExtendBoostWithVideo() {
  return ShowRewardedVideo(PlacementID::ExtendBoost, [this] { AddBoostTime(); });
}

bool RewardController::CollectGoldBonusWithVideo() {
  if (!IsGoldBonusOnOffer()) return false;
  // Paid even when the offer lapsed while the video played: the player watched it.
  return ShowRewardedVideo(PlacementID::ExtraGold, [this] { AwardGoldBonus(); });
}

bool RewardController::ShowRewardedVideo(PlacementID placement, std::function<void()> onFinished) {
  ::bastivor::VideoAdController* ads = MonetisationManager::VideoAdController;
  if (!ads) {
    engine::Log::Warning("No rewarded-video controller to show \"{0}\"", PlacementName(placement));
    return false;
  }
  // Skipped and failed videos pay nothing; telling the player is the offer's business.
  return ads->ShowRewardedVideo(placement, [onFinished = std::move(onFinished)](AdShowResult result) {
    if (result == AdShowResult::Finished) onFinished();
  });
}

std::int64_t RewardController::HighestStage() const {
  return GameMain::SpawnManager ? GameMain::SpawnManager->maximumLevel : profile_.maximumLevel;
}

}  // namespace bastivor
