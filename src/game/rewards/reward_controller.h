// The idle rewards that do not come from kills: the 2x gold boost (a stock of seconds that runs down in
// play and across absences, extended per rewarded video) and the gold bonus (a countdown, then fifteen
// minutes of best-rate gold on offer for a minute, unlocked from stage 5).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/event.h"
#include "game/services/placement_id.h"

namespace bastivor {

class PlayerProfile;

class RewardController {
 public:
  static constexpr float MaximumBoostTime = 43200;
  static constexpr float BoostPerVideo = 14400;
  static constexpr float GoldBonusTimeInitial = 30;
  static constexpr float GoldBonusTimeMin = 90;
  static constexpr float GoldBonusTimeMax = 150;
  static constexpr float GoldBonusTimer = 60;
  static constexpr double OfflineGoldTime = 900;
  static constexpr double minimumReward = 500;
  // The gold bonus stays locked until the player has reached this stage.
  static constexpr std::int64_t GoldBonusStage = 5;

  explicit RewardController(PlayerProfile& profile);
  ~RewardController();
  RewardController(const RewardController&) = delete;
  RewardController& operator=(const RewardController&) = delete;

  // `timePassed` runs the boost down; the gold bonus advances only by the frame's own delta, so an
  // absence passed in here spends boost but offers no bonus.
  void Tick(double timePassed);
  void AddBoostTime();
  double GetGoldMultiplier() const;
  // Pays the bonus on offer and starts a new countdown; callers check that one is on offer.
  void AwardGoldBonus();
  // A prestige that resets the world: the bonus on offer is withdrawn; the boost stays.
  void PrestigeAccount();
  void GetFirstGoldBonustTime();
  void GetNewGoldBonustTime();

  // The rewarded-video offers: the reward follows a finished video, or at once when ads are removed.
  // False when no video could be started.
  bool ExtendBoostWithVideo();
  bool CollectGoldBonusWithVideo();
  bool IsGoldBonusOnOffer() const { return nextGoldBonus <= 0; }

  float boostTimeRemaining = 0;
  float nextGoldBonus = 0;
  float nextGoldBonusTimeOut = 0;

  // Gold of the bonus on offer.
  static inline double OfflineGold = 0;

  static inline engine::Event<float> OnBoostTimeChange;
  static inline engine::Event<> OnGoldBonusReady;
  static inline engine::Event<> OnGoldBonusRestart;

 private:
  // The one door to the rewarded-video service; `onFinished` runs only for a video watched to the end.
  static bool ShowRewardedVideo(PlacementID placement, std::function<void()> onFinished);
  // Highest stage reached: the stage controller's while it runs, else the profile's.
  std::int64_t HighestStage() const;

  PlayerProfile& profile_;
};

}  // namespace bastivor
