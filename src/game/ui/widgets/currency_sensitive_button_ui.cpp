/*
 * Keeps a price display in step with an account. Populate stores the price, the account and which
 * of its figures to measure; Update then compares them each frame and redraws the bar, the label
 * and the greyed images. The result is kept in couldAfford, so the next frame can tell a change
 * from a steady state.
 */
#include "game/ui/widgets/currency_sensitive_button_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

void CurrencySensitiveButtonUI::Populate(double newCost, CurrencyType currencyType, bool totalGained) {
  useTotalGained = totalGained;
  cost = newCost;
  currencyProfile = CurrencyProfile::GetCurrencyProfile(currencyType);
  if (engine::UiImage* icon = currencyIcon.Get()) icon->sprite = CurrencyIconArt::For(currencyType);
  // The balance test even for a lifetime-total price: such a price, payable by the total alone,
  // punches once on its first frame.
  couldAfford = currencyProfile && currencyProfile->CanAfford(cost);
  isSetup = true;
}

void CurrencySensitiveButtonUI::Update() {
  // Before Populate, or when it found no profile, the widgets keep the look they were built with.
  if (!isSetup || !currencyProfile) return;
  const GameConfigTemplate* config = GameMain::GameConfig();
  const bool payable = useTotalGained ? currencyProfile->TotalGained() >= cost : currencyProfile->CanAfford(cost);

  if (engine::UiImage* bar = progressBar.Get()) {
    if (payable) {
      bar->SetFillAmount(1.f);
      bar->color = config ? config->CurrencyBarColourReady : UiStyle::barReady;
    } else {
      const double held = useTotalGained ? currencyProfile->TotalGained() : currencyProfile->Amount();
      // Reached while the price is not payable, so the bar shows a part: 50 held of 200 gives
      // 0.25.
      bar->SetFillAmount(static_cast<float>(held / cost));
      bar->color = config ? config->CurrencyBarColourFilling : UiStyle::barFilling;
    }
  }
  if (engine::Text* label = currencyText.Get()) {
    if (populateCostText) label->SetText(CalcUtils::FormatNumber(cost, false));
    if (payable) {
      label->color = config ? config->CurrencyTextColourReady : UiStyle::priceReady;
    } else {
      label->color = config ? config->CurrencyTextColourFilling : UiStyle::priceUnpayable;
    }
  }
  for (const auto& handle : greyscaleImages) {
    if (GreyscaleImageUI* image = handle.Get()) image->SetAsGreyscale(!payable);
  }
  if (payable != couldAfford) {
    if (engine::SceneObject* target = punchScaleTransform.Get()) {
      engine::Transform& t = target->transform();
      // A punch may still be running from the last change. Ending it and resetting the scale to 1
      // makes the new punch start from the normal size, so repeated changes cannot leave the
      // button swollen or shrunk.
      engine::Tweens::Kill(&t);
      t.SetLocalScale(1.f);
      engine::Tweens::PunchScale(t, 0.1f, 0.25f);
    }
  }
  // Stored after the comparison above; storing it earlier would hide the change and the punch
  // would not play.
  couldAfford = payable;
}

}  // namespace bastivor
