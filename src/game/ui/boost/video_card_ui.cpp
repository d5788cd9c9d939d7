/*
 * Mirrors the desktop ad service on screen by polling it: Update asks each frame whether a video
 * plays, shows or hides the card to match and redraws purpose, countdown and bar. Nothing about
 * the video is stored here, and Close just tells the service, leaving the next Update to hide the
 * card.
 */
#include "game/ui/boost/video_card_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/economy/calc_utils.h"
#include "game/rewards/reward_controller.h"
#include "game/services/placement_id.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

std::string VideoCardUI::PurposeOf(const std::string& placement) {
  if (placement == PlacementName(PlacementID::ExtendBoost)) return "Watch to the end for\n4 more hours of 2x gold";
  if (placement == PlacementName(PlacementID::ExtraGold)) {
    return "Watch to the end to collect\n" + CalcUtils::FormatNumber(RewardController::OfflineGold, true) + " gold";
  }
  // The OfflineGold placement and unknown names end up here.
  return "Watch to the end for your reward";
}

engine::DesktopAdService* VideoCardUI::Service() {
  // Null both without a service and with one of another kind; the card then stays hidden and Close
  // does nothing.
  return dynamic_cast<engine::DesktopAdService*>(engine::Ads::Service().get());
}

void VideoCardUI::Start() {
  if (engine::Button* b = closeButton.Get()) click_ = b->onClick.Subscribe([this] { Close(); });
  Update();
}

void VideoCardUI::Close() {
  engine::DesktopAdService* service = Service();
  // A click that comes after the video has ended makes no sound and closes nothing.
  if (!service || !service->Playing()) return;
  UiSounds::PlayClick();
  service->Close();
}

bool VideoCardUI::Showing() const {
  const engine::SceneObject* o = card.Get();
  return o && o->activeSelf();
}

void VideoCardUI::Update() {
  engine::SceneObject* shown = card.Get();
  if (!shown) return;
  const engine::DesktopAdService* service = Service();
  const bool playing = service && service->Playing();
  if (shown->activeSelf() != playing) shown->SetActive(playing);
  if (!playing) return;

  if (engine::Text* t = purposeText.Get()) t->SetText(PurposeOf(service->PlayingPlacement()));
  const double left = service->SecondsLeft();
  if (engine::Text* t = countdownText.Get()) {
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears when no time is left.
    t->SetText(fmt::format("Reward in {} s", static_cast<long long>(std::ceil(left))));
  }
  if (engine::UiImage* bar = countdownBar.Get()) {
    const double length = service->VideoSeconds();
    // With 4 of 10 seconds left the bar is at 0.6; a video of no length shows a full bar instead
    // of dividing by zero.
    bar->SetFillAmount(length > 0 ? static_cast<float>(1.0 - left / length) : 1.f);
  }
}

}  // namespace bastivor
