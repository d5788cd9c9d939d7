#include "game/services/video_ad_controller.h"

#include "engine/core/log.h"
#include "game/core/game_main.h"
#include "game/progression/upgrade_controller.h"

namespace bastivor {
namespace {

// The one place that decides whether the player has paid ads away.
bool AdsRemoved() { return UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds); }

AdShowResult FromService(engine::AdResult result) {
  switch (result) {
    case engine::AdResult::Finished:
      return AdShowResult::Finished;
    case engine::AdResult::Skipped:
      return AdShowResult::Skipped;
    case engine::AdResult::Failed:
      break;
  }
  return AdShowResult::Failed;
}

}  // namespace

VideoAdController::VideoAdController() : service_(engine::Ads::Service()) {
  if (const GameConfigTemplate* config = GameMain::GameConfig()) gameId = config->services.adGameId;
  if (!service_) return;
  service_->AddListener(this);
  service_->Initialize(gameId, isTestMode);
}

VideoAdController::~VideoAdController() {
  if (service_) service_->RemoveListener(this);
}

bool VideoAdController::IsReady() const { return service_ && service_->IsReady(); }

bool VideoAdController::IsReady(PlacementID placementID) const {
  return service_ && service_->IsReady(PlacementName(placementID));
}

bool VideoAdController::ShowRewardedVideo(PlacementID placementID, OnAdFinishedCallback callback) {
  const std::string placement = PlacementName(placementID);
  onAdFinishedCallback = std::move(callback);
  if (AdsRemoved()) {
    FinishedRewardedVideo(AdShowResult::Finished);
    return true;
  }
  if (IsReady()) {
    service_->Show(placement);
    return true;
  }
  FinishedRewardedVideo(AdShowResult::Failed);
  return false;
}

void VideoAdController::FinishedRewardedVideo(AdShowResult showResult) {
  // Call a copy: the callback may well ask for the next ad, which replaces the slot.
  if (OnAdFinishedCallback callback = onAdFinishedCallback) callback(showResult);
  OnVideoAdReturn.Raise();
  // The only retry: a service that never came up gets another go, and a later request finds it ready or not.
  if (showResult == AdShowResult::Failed && service_ && !service_->IsInitialized()) {
    service_->Initialize(gameId, isTestMode);
  }
}

void VideoAdController::OnAdsReady(const std::string&) { OnVideoAdReady.Raise(); }

void VideoAdController::OnAdsDidError(const std::string& message) {
  engine::Log::Error("{0}: {1}", service_ ? service_->Name() : std::string("Ads"), message);
}

void VideoAdController::OnAdsDidStart(const std::string& placementId) {
  engine::Log::Info("Ad started: {0}", placementId);
}

void VideoAdController::OnAdsDidFinish(const std::string& placementId, engine::AdResult result) {
  const AdShowResult showResult = FromService(result);
  engine::Log::Info("Ad finished: {0} with {1}", placementId, AdShowResultName(showResult));
  FinishedRewardedVideo(showResult);
}

}  // namespace bastivor
