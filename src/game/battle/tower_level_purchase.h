// Buying levels for a placed tower, as the details panel's upgrade button does: the buy quantity of
// levels, stopped at the type's maximum level, charging only for the levels actually gained.
#pragma once

#include <cstdint>

namespace bastivor {

class CurrencyProfile;
class Tower;

class TowerLevelPurchase {
 public:
  enum class Outcome { Bought, AtMaximum, CannotAfford };

  // Levels a purchase of `quantity` would add (0 at the maximum). A quantity of 0 or less means the
  // current buy quantity.
  static std::int32_t LevelsGained(const Tower& tower, std::int32_t quantity);
  // Gold for those levels; 0 when none would be gained.
  static double Cost(const Tower& tower, std::int32_t quantity);
  // Spends the cost from `gold` and raises the tower, or changes nothing.
  static Outcome TryBuy(Tower& tower, std::int32_t quantity, CurrencyProfile& gold);
};

}  // namespace bastivor
