// The game's side of rewarded video ads: initialises the ad service, shows a placement and turns the
// service's notifications into one result for the caller's callback. Results are not matched with
// placements: every finish goes to the callback of the latest request, which stays in its slot.
// A player holding the RemoveAds tag gets every reward at once, without an ad.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/services/ad_service.h"
#include "game/services/placement_id.h"

namespace bastivor {

class VideoAdController : public engine::AdListener {
 public:
  using OnAdFinishedCallback = std::function<void(AdShowResult)>;

  // Takes the game identifier from the configuration, listens to the installed ad service and
  // initialises it. Without a service every request fails.
  VideoAdController();
  ~VideoAdController() override;
  VideoAdController(const VideoAdController&) = delete;
  VideoAdController& operator=(const VideoAdController&) = delete;

  // General readiness: whether the service can show any ad now.
  bool IsReady() const;
  bool IsReady(PlacementID placementID) const;
  // True when an ad was requested or the reward granted; false when the flow failed at once (the
  // callback has then already had Failed).
  bool ShowRewardedVideo(PlacementID placementID, OnAdFinishedCallback callback);
  void FinishedRewardedVideo(AdShowResult showResult);

  // Service notifications.
  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, engine::AdResult result) override;

  std::string gameId;
  bool isTestMode = false;
  OnAdFinishedCallback onAdFinishedCallback;

  static inline engine::Event<> OnVideoAdReady;
  static inline engine::Event<> OnVideoAdReturn;

 private:
  std::shared_ptr<engine::AdService> service_;
};

}  // namespace bastivor
