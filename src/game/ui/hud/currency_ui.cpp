/*
 * Binds one currency's profile at the start, then pulls its balance each frame and eases the shown
 * figure towards it.
 */
#include "game/ui/hud/currency_ui.h"

#include <cmath>

#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/ui/widgets/currency_icon_art.h"

namespace bastivor {

void CurrencyUI::Start() {
  currencyProfile = CurrencyProfile::GetCurrencyProfile(currencyType);
  if (engine::UiImage* icon = currencyIcon.Get()) icon->sprite = CurrencyIconArt::For(currencyType);
  // Starting at the balance avoids a roll up from 0.
  if (currencyProfile) shownCurrency = currencyProfile->Amount();
}

void CurrencyUI::Update() {
  if (!currencyProfile) return;
  const double amount = currencyProfile->Amount();
  shownCurrency = 0.5 * amount + 0.5 * shownCurrency;
  // From 100 towards 110 it shows 105, 107.5, then 110, since 108.75 is within 2.
  if (std::abs(shownCurrency - amount) < 2) shownCurrency = amount;
  if (engine::Text* label = currencyText.Get()) label->SetText(CalcUtils::FormatNumber(shownCurrency, true));
}

}  // namespace bastivor
