/*
 * Shows and hides an alert badge on the word of a repeating check supplied by the derived class.
 * wasActive lets only a change of state start a tween, so repeated calls with the same answer
 * leave the badge alone.
 */
#include "game/ui/widgets/rooster_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace bastivor {

void RoosterUI::Start() {
  if (engine::SceneObject* image = alertImage.Get()) image->SetActive(false);
  wasActive = false;
  timer_ = engine::Timers::InvokeRepeating([this] { CheckRooster(); }, firstCheck_, interval_);
}

void RoosterUI::OnDestroy() { engine::Timers::Cancel(timer_); }

void RoosterUI::ShowRooster() {
  if (!wasActive) {
    if (engine::SceneObject* image = alertImage.Get()) {
      image->SetActive(true);
      engine::Transform& t = image->transform();
      // A shrink still running would end in DisableRooster and hide the badge just shown, so it is
      // dropped first.
      engine::Tweens::Kill(&t);
      t.SetLocalScale(1.f);
      engine::Tweens::PunchScale(t, kPunch, kSeconds);
    }
  }
  wasActive = true;
}

void RoosterUI::HideRooster() {
  if (wasActive) {
    if (engine::SceneObject* image = alertImage.Get()) {
      engine::Transform& t = image->transform();
      // The pop-in must not fight the shrink over the same scale.
      engine::Tweens::Kill(&t);
      // The tween belongs to the image, a child of the badge: it cannot outlive this behaviour.
      engine::Tweens::Scale(t, 0.f, kSeconds).OnComplete([this] { DisableRooster(); });
    }
  }
  wasActive = false;
}

void RoosterUI::DisableRooster() {
  if (engine::SceneObject* image = alertImage.Get()) image->SetActive(false);
}

}  // namespace bastivor
