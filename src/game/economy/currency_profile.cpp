/*
 * Holds the balance of one currency beside the sum ever added to it, and finds the live profile's
 * account by type. Adding raises both figures while spending lowers only the balance, so the gold
 * earned in a world does not shrink with purchases. The two resets act on gold alone.
 */
#include "game/economy/currency_profile.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"

namespace bastivor {

CurrencyProfile::CurrencyProfile(double startingValue, ::bastivor::CurrencyType type)
    : amount(startingValue), currencyType(type), maxValue_(type == CurrencyType::Prestige ? 1e250 : 1e300) {
  if (const GameConfigTemplate* config = GameMain::GameConfig()) {
    // The last matching entry wins.
    for (const auto& entry : config->CurrencyIcons) {
      if (entry.currencyType == currencyType) icon_ = entry.currencyIcon;
    }
  }
}

void CurrencyProfile::AddCurrency(double currency) {
  amount += currency;
  totalGained += currency;
  // Capping after the sum means an account at 9e299 with the 1e300 cap that is given 2e299 ends at
  // 1e300, and the excess is lost.
  amount = std::min(amount, maxValue_);
  totalGained = std::min(totalGained, maxValue_);
}

bool CurrencyProfile::CanAfford(double cost) const { return cost <= amount; }

bool CurrencyProfile::TryToSpendCurrency(double cost) {
  // Written as a negated comparison so that a NaN cost is refused too; `cost > amount` would let
  // it through.
  if (!(cost <= amount)) return false;
  amount -= cost;
  return true;
}

void CurrencyProfile::Reset() {
  if (currencyType != CurrencyType::Gold) return;
  const GameConfigTemplate* config = GameMain::GameConfig();
  // With no config published, the template's own default stands in.
  amount = config ? config->startingGold : GameConfigTemplate{}.startingGold;
  totalGained = 0;
}

void CurrencyProfile::ResetWorldTotal() {
  if (currencyType != CurrencyType::Gold) return;
  engine::Log::Info("Reset?");
  totalGained = 0;
}

CurrencyProfile* CurrencyProfile::GetCurrencyProfile(::bastivor::CurrencyType type) {
  PlayerProfile* profile = GameMain::PlayerProfile;
  if (!profile) return nullptr;
  switch (type) {
    case CurrencyType::Gold:
      return &profile->Gold;
    case CurrencyType::Premium:
      return &profile->Premium;
    case CurrencyType::Prestige:
      return &profile->Prestige;
  }
  return nullptr;
}

}  // namespace bastivor
