/*
 * Keeps a time warp row's gold amount current and sells it for premium currency. GetBoostAmount
 * computes the amount, stores it in boostAmount and prints it, both on enable and from a repeating
 * timer. BuyTimeWarp pays that stored figure, so the player receives what was last computed for
 * the label. The price is taken first; then come the gold, the save, the dialog, the payout
 * feedback and the analytics event.
 */
#include "game/ui/shop/time_warp_ui.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/player_profile.h"
#include "game/services/audio_controller.h"
#include "game/ui/payout/payout_feedback_ui.h"
#include "game/ui/shop/shop_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

void TimeWarpUI::OnEnable() {
  // The timer must start just once: refresh_ holds a single id, so OnDestroy could not cancel a
  // second one.
  if (!enabledOnce_) {
    enabledOnce_ = true;
    if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([this] { BuyTimeWarp(); });
    // The balance, not the total gained: the price is paid from what is held.
    if (CurrencySensitiveButtonUI* price = currencySensitive.Get()) price->Populate(cost, CurrencyType::Premium, false);
    refresh_ = engine::Timers::InvokeRepeating([this] { GetBoostAmount(); }, kRefreshSeconds, kRefreshSeconds);
  }
  GetBoostAmount();
}

// The timer's callback holds `this`, so it has to stop before the row is gone.
void TimeWarpUI::OnDestroy() { engine::Timers::Cancel(refresh_); }

void TimeWarpUI::GetBoostAmount() {
  boostAmount = CalcUtils::GetOfflineGold(timeSpanInSeconds, true, true);
  // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
  if (engine::Text* t = goldLabel.Get()) t->SetText('+' + CalcUtils::FormatNumber(boostAmount, false) + "\nGold");
}

std::string TimeWarpUI::PaidMessage(double gold) {
  return '+' + CalcUtils::FormatNumber(gold, true) + " gold\n" + kDialogMessage;
}

void TimeWarpUI::BuyTimeWarp() {
  CurrencyProfile* premium = CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium);
  // Nothing below runs unless the price was paid, so a balance that is too small grants no gold.
  if (!premium || !premium->TryToSpendCurrency(cost)) return;
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  if (CurrencyProfile* gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold)) gold->AddCurrency(boostAmount);
  if (GameMain::Instance) GameMain::Instance->Save();
  if (ShopUI::Instance) {
    if (PopupDialogUI* dialog = ShopUI::Instance->timeWarpDialog.Get()) {
      // The text is replaced before the dialog is shown. The path must match the names of the
      // dialog's children, or the message keeps its earlier words.
      if (engine::SceneObject* message = dialog->sceneObject().FindChild("Window/Message")) {
        if (auto* text = message->GetComponent<engine::Text>()) text->SetText(PaidMessage(boostAmount));
      }
      dialog->sceneObject().SetActive(true);
      dialog->Populate();
    }
  }
  engine::Button* pressed = button.Get();
  PayoutFeedbackUI::Announce(CurrencyType::Gold, boostAmount, pressed ? &pressed->sceneObject() : nullptr);
  // Plain number text: up to 15 significant digits, no grouping, no suffix (3600, 1.5).
  engine::Analytics::CustomEvent("Time Warp", {{"Duration", fmt::format("{:.15g}", timeSpanInSeconds)}});
}

}  // namespace bastivor
