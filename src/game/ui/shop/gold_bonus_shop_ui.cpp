/*
 * Switches the shop's gold bonus offer between its claimable and waiting looks, and carries a
 * claim from press to payout. The first enable subscribes to the reward controller's ready and
 * restart events and to the button; later enables just read the state again. A press goes to the
 * rewarded video, whose result comes back through OnFinishedAd, which pays, shows the failure
 * dialog or leaves the offer as it is.
 */
#include "game/ui/shop/gold_bonus_shop_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"
#include "game/services/monetisation_manager.h"
#include "game/ui/payout/payout_feedback_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {
namespace {

void Show(const engine::SceneHandle& handle, bool shown) {
  if (engine::SceneObject* o = handle.Get()) o->SetActive(shown);
}

// True while the countdown still runs: a nextGoldBonus of 12 waits, 0 is ready. A missing
// controller counts as waiting, so the offer then shows its unavailable look and a press ends
// after the click sound.
bool BonusWaiting() { return !GameMain::RewardController || GameMain::RewardController->nextGoldBonus > 0; }

}  // namespace

void GoldBonusShopUI::OnEnable() {
  // Subscribing once keeps a reopened shop from handling one press or event twice.
  if (!enabledOnce_) {
    enabledOnce_ = true;
    HideRooster();
    ready_ = RewardController::OnGoldBonusReady.Subscribe([this] { ShowRooster(); });
    restart_ = RewardController::OnGoldBonusRestart.Subscribe([this] { HideRooster(); });
    if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([this] { OnPressed(); });
  }
  ShowCurrentLook();
}

void GoldBonusShopUI::ShowCurrentLook() {
  if (BonusWaiting()) {
    HideRooster();
  } else {
    ShowRooster();
  }
}

void GoldBonusShopUI::HideRooster() {
  Show(availableGO, false);
  Show(unavailableGO, true);
}

void GoldBonusShopUI::ShowRooster() {
  Show(availableGO, true);
  Show(unavailableGO, false);
  if (engine::Text* t = descText.Get()) {
    // The amount is read as the look is shown, so the text stands until the next ShowRooster.
    const std::string amount = CalcUtils::FormatNumber(RewardController::OfflineGold, true);
    t->SetText(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds)
                   ? "Gain " + amount + " gold immediately!"
                   : "Watch a short ad and gain " + amount + " gold immediately!");
  }
}

void GoldBonusShopUI::OnPressed() {
  UiSounds::PlayClick();
  if (BonusWaiting()) return;
  ::bastivor::VideoAdController* ads = MonetisationManager::VideoAdController;
  if (!ads) {
    // With no ad service the press ends like a failed video, in the same dialog.
    OnFinishedAd(AdShowResult::Failed);
    return;
  }
  ads->ShowRewardedVideo(PlacementID::ExtraGold,
                         [handle = engine::BehaviourHandle<GoldBonusShopUI>(this)](AdShowResult result) {
                           // The answer may come after the interface is gone.
                           if (GoldBonusShopUI* offer = handle.Get()) offer->OnFinishedAd(result);
                         });
}

void GoldBonusShopUI::OnFinishedAd(AdShowResult showresult) {
  switch (showresult) {
    case AdShowResult::Finished:
      if (GameMain::RewardController) {
        // Told first, from the collect button while it still shows: the award's new countdown hides it.
        engine::Button* pressed = button.Get();
        PayoutFeedbackUI::Announce(CurrencyType::Gold, RewardController::OfflineGold,
                                   pressed ? &pressed->sceneObject() : nullptr);
        GameMain::RewardController->AwardGoldBonus();
      }
      HideRooster();
      break;
    case AdShowResult::Failed:
      if (PopupDialogUI* fail = failDialog.Get()) {
        fail->sceneObject().SetActive(true);
        fail->Populate();
      }
      break;
    // A skipped video pays nothing and leaves the offer up for another press.
    case AdShowResult::Skipped:
      break;
  }
}

}  // namespace bastivor
