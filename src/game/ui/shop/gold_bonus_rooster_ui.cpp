/*
 * Pops the shop tab's alert image in when a gold bonus is ready and shrinks it away when the bonus
 * restarts. The two reward events drive it, and both directions animate the same transform, so
 * each kills the running tween before starting its own.
 */
#include "game/ui/shop/gold_bonus_rooster_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {

void GoldBonusRoosterUI::OnEnable() {
  // Enabling again must not subscribe twice or hide an alert that is showing.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  ready_ = RewardController::OnGoldBonusReady.Subscribe([this] { ShowRooster(); });
  restart_ = RewardController::OnGoldBonusRestart.Subscribe([this] { HideRooster(); });
  DisableRooster();
}

void GoldBonusRoosterUI::ShowRooster() {
  engine::SceneObject* image = alertImage.Get();
  if (!image) return;
  image->SetActive(true);
  engine::Transform& t = image->transform();
  // A hide still running would deactivate the image when it completes, just after it was shown.
  engine::Tweens::Kill(&t);
  // A hide leaves the scale at or near 0, so full size is restored before the punch.
  t.SetLocalScale(1.f);
  engine::Tweens::PunchScale(t, kPunch, kSeconds);
}

void GoldBonusRoosterUI::HideRooster() {
  engine::SceneObject* image = alertImage.Get();
  if (!image) return;
  engine::Transform& t = image->transform();
  engine::Tweens::Kill(&t);
  // The tween belongs to the image, a child of the badge: it cannot outlive this behaviour.
  engine::Tweens::Scale(t, 0.f, kSeconds).OnComplete([this] { DisableRooster(); });
}

void GoldBonusRoosterUI::DisableRooster() {
  if (engine::SceneObject* image = alertImage.Get()) image->SetActive(false);
}

}  // namespace bastivor
