/*
 * Runs the boost offer from button press to outcome: the video button asks for an ad and hides the
 * dialog without waiting, and OnFinishedAd later turns the answer into boost time, a failure
 * message or nothing. Closing merely deactivates the object, so the subscriptions made on the
 * first showing serve later ones too.
 */
#include "game/ui/boost/boost_ad_dialog_ui.h"

#include "engine/core/application.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/rewards/reward_controller.h"
#include "game/services/monetisation_manager.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

void BoostAdDialogUI::OnEnable() {
  // Reopening the dialog enables it again; without this guard the clicks would be subscribed
  // afresh at each showing.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (engine::Button* b = fallback.Get()) fallbackClick_ = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = closeButton.Get()) closeClick_ = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = videoButton.Get()) videoClick_ = b->onClick.Subscribe([this] { WatchAd(); });
  focus_ = engine::Application::OnFocusChanged.Subscribe([this](bool focus) {
    if (!focus) CloseDialog();
  });
}

void BoostAdDialogUI::Populate(const std::string& value) {
  if (engine::SceneObject* o = tv.Get()) {
    engine::Transform& t = o->transform();
    // A punch still running from a quick reopening is stopped and the scale put back to 1, so
    // punches do not build on each other.
    t.SetLocalScale(1.f);
    engine::Tweens::Kill(&t);
    engine::Tweens::PunchScale(t, kPunch, kSeconds);
  }
  if (engine::Text* t = valueText.Get()) t->SetText(value);
}

void BoostAdDialogUI::WatchAd() {
  if (::bastivor::VideoAdController* ads = MonetisationManager::VideoAdController) {
    // The callback can run before this call returns: at once with Finished when ads are removed,
    // or with Failed when no ad is ready.
    ads->ShowRewardedVideo(PlacementID::ExtendBoost,
                           [handle = engine::BehaviourHandle<BoostAdDialogUI>(this)](AdShowResult result) {
                             // The answer may come after the interface is gone.
                             if (BoostAdDialogUI* dialog = handle.Get()) dialog->OnFinishedAd(result);
                           });
  } else {
    OnFinishedAd(AdShowResult::Failed);
  }
  // After an immediate failure the dialog is already hidden and this changes nothing; the failure
  // dialog is a separate object and stays open.
  CloseDialog();
}

void BoostAdDialogUI::OnFinishedAd(AdShowResult showresult) {
  switch (showresult) {
    case AdShowResult::Failed:
      CloseDialog();
      if (PopupDialogUI* fail = failDialog.Get()) {
        fail->sceneObject().SetActive(true);
        fail->Populate();
      }
      break;
    case AdShowResult::Finished:
      if (GameMain::RewardController) GameMain::RewardController->AddBoostTime();
      break;
    case AdShowResult::Skipped:
      break;
  }
}

void BoostAdDialogUI::ClickClose() {
  UiSounds::PlayClick();
  CloseDialog();
}

void BoostAdDialogUI::CloseDialog() { sceneObject().SetActive(false); }

}  // namespace bastivor
