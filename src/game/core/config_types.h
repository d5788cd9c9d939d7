// Enumerations shared by the configuration records, stored as 32-bit integers.
#pragma once

#include <cstdint>

namespace bastivor {

enum class UpgradeType : std::int32_t { AllGold = 0, TowerDamage = 1, TowerAttackSpeed = 2, Other = 3 };
enum class TowerProperties : std::int32_t { Freeze = 0 };
enum class CurrencyType : std::int32_t { Gold = 0, Premium = 1, Prestige = 2 };
enum class UpgradeTags : std::int32_t { RemoveAds = 0 };

}  // namespace bastivor
