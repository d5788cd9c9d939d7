/*
 * Keeps the boost bar in step with the boost time: Start draws the saved value, and after that
 * each OnBoostTimeChange event redraws the fill, the time and the button through RefreshBoostBar.
 * The bar stores no time of its own. A press on the button either adds boost directly or opens the
 * dialog, and any added time comes back through the same event.
 */
#include "game/ui/boost/boost_bar_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/boost/boost_ad_dialog_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {
namespace {

bool AdsRemoved() { return UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds); }

void Show(const engine::SceneHandle& handle, bool shown) {
  if (engine::SceneObject* o = handle.Get()) o->SetActive(shown);
}

}  // namespace

void BoostBarUI::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  boostChanged_ = RewardController::OnBoostTimeChange.Subscribe([this](float left) { RefreshBoostBar(left); });
}

void BoostBarUI::Start() {
  Show(boostDialog, false);
  if (engine::Button* b = boostButton.Get()) click_ = b->onClick.Subscribe([this] { ShowBoostDialog(); });
  // Drawn by hand because the event reports changes, not the current value; without a profile the
  // bar starts empty.
  RefreshBoostBar(GameMain::PlayerProfile ? GameMain::PlayerProfile->boostTimeRemaining : 0.f);
}

void BoostBarUI::RefreshBoostBar(float remainingBoostTime) {
  const float remaining = remainingBoostTime;
  // Six hours left out of twelve gives a fill of 0.5.
  if (engine::UiImage* bar = progressBar.Get()) bar->SetFillAmount(remaining / RewardController::MaximumBoostTime);

  const bool due = remaining <= kButtonDue;
  // Acts when the state flips, so the button punches once on appearing, for instance as the time
  // falls to 28800, and not at each later refresh.
  if (engine::SceneObject* container = boostButtonContainer.Get(); container && due != container->activeSelf()) {
    container->SetActive(due);
    if (due) {
      engine::Transform& t = container->transform();
      engine::Tweens::Kill(&t);
      t.SetLocalScale(1.f);
      engine::Tweens::PunchScale(t, kPunch, kSeconds);
    }
  }
  if (engine::Text* t = remainingTimeText.Get()) {
    t->SetText(remaining <= 0 ? std::string()
                              : CalcUtils::GetHumanReadableSeconds(remaining, RewardController::MaximumBoostTime));
  }
  const bool removed = AdsRemoved();
  Show(purchasedImage, removed);
  Show(notPurchasedImage, !removed);
}

void BoostBarUI::ShowBoostDialog() {
  UiSounds::PlayClick();
  if (AdsRemoved()) {
    if (GameMain::RewardController) GameMain::RewardController->AddBoostTime();
    return;
  }
  // Activation comes first: on the first showing it lets the dialog subscribe to its buttons
  // before Populate starts the punch.
  Show(boostDialog, true);
  if (BoostAdDialogUI* dialog = boostAdDialogUI.Get()) dialog->Populate("");
}

}  // namespace bastivor
