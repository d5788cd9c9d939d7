/*
 * Works out how many levels a purchase may add and charges for exactly those. Cost and TryBuy
 * share LevelsGained and the same price formula, so the price shown is the price taken as long as
 * nothing changes in between.
 */
#include "game/battle/tower_level_purchase.h"

#include <algorithm>

#include "game/battle/tower.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/economy/multi_buy_controller.h"

namespace bastivor {

std::int32_t TowerLevelPurchase::LevelsGained(const Tower& tower, std::int32_t quantity) {
  const std::int32_t wanted = quantity > 0 ? quantity : MultiBuyController::CurrentMultiplierValue();
  // At level 95 of 100 with 10 wanted, room is 5 and 5 is returned. The clamp needs `wanted` to be
  // 0 or more.
  const std::int64_t room = static_cast<std::int64_t>(tower.towerTemplate()->maximumLevel) - tower.Level();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 0, wanted));
}

double TowerLevelPurchase::Cost(const Tower& tower, std::int32_t quantity) {
  const std::int32_t levels = LevelsGained(tower, quantity);
  if (levels <= 0) return 0;
  return CalcUtils::GetTowerUpgradeCost(*tower.towerTemplate(), tower.Level(), levels);
}

TowerLevelPurchase::Outcome TowerLevelPurchase::TryBuy(Tower& tower, std::int32_t quantity, CurrencyProfile& gold) {
  const std::int32_t levels = LevelsGained(tower, quantity);
  if (levels <= 0) return Outcome::AtMaximum;
  // A player a few levels short of the maximum pays for those levels only, not for the whole quantity.
  if (!gold.TryToSpendCurrency(CalcUtils::GetTowerUpgradeCost(*tower.towerTemplate(), tower.Level(), levels))) {
    return Outcome::CannotAfford;
  }
  // Follows the payment because the price is worked out from the level before the raise.
  tower.GainLevels(levels);
  if (GameMain::PlayerProfile) GameMain::PlayerProfile->lifetimeStats.CountLevelsBought(levels);
  return Outcome::Bought;
}

}  // namespace bastivor
