// Every number the economy turns on (prices, refunds, enemy scaling, rewards, offline gold, prestige)
// and the two formatters through which large numbers and durations reach the screen. Live state is
// read through the registry; an absent controller counts as neutral (stage 1, no multipliers, no boost).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/core/tower_template.h"
#include "game/economy/number_notation.h"

namespace bastivor {

class CalcUtils {
 public:
  // The gold of one kill, worked out once: `base` without upgrades or boost (the measure of a stage's
  // gold per second), `paid` what the player receives.
  struct KillGold {
    double base = 0;
    double paid = 0;
  };
  // What offline gold is made of right now: the best gold rate, the boost seconds it doubles and the
  // research gold factor (1 and 0 where the call leaves them out).
  struct OfflineGoldInputs {
    double goldPerSecond = 0;
    double boostSeconds = 0;
    double goldMultiplier = 1;
  };

  static constexpr char charA = 65;
  static inline const std::map<int, std::string> units = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
  static constexpr double MinimumPrestigeCurrency = 100000000.0;
  static constexpr double DamagePerPrestige = 0.25;
  static inline const std::string DamagePerPrestigeString = "25%";

  static double GetNewTowerCost(const TowerTemplate& towerTemplate, std::int32_t currentlyOwned);
  // `level` is the placed tower's level.
  static double GetSellPrice(const TowerTemplate& towerTemplate, std::int32_t level, std::int32_t currentlyOwned);
  static double GetTowerUpgradeCost(double baseCost, float Coefficient, double currentLevel, std::int32_t amountWanted);
  // Tower form: n = customCount when above 0, else the current buy quantity.
  static double GetTowerUpgradeCost(const TowerTemplate& towerTemplate, std::int32_t level, std::int32_t customCount);
  static double GetTowerDamage(const TowerTemplate& towerTemplate, std::int32_t level);
  static float GetTowerSpeed(const TowerTemplate& towerTemplate);
  static double GetPrestigeCurrency(double worldValue);
  static double GetPrestigeGain(double oldPoints, double newGold);
  static double GetPrestigeMultiplier(double prestigeAmount);
  static bool ShouldRoosterPrestige();
  static double GetMonsterHealthMultiplier(std::int64_t level);
  static double GetMonsterGold(double health, bool useMultipliers);
  static KillGold GetKillGold(double health);
  static double GetOfflineGold(double timePassed, bool factorInBoost, bool factorInUpgrades);
  static OfflineGoldInputs GetOfflineGoldInputs(bool factorInBoost, bool factorInUpgrades);
  // The offline-gold rule with its live inputs passed in (rate, boost seconds left, gold multiplier).
  static double OfflineGoldFor(double goldPerSecond, double timePassed, bool factorInBoost, double boostSeconds,
                               double goldMultiplier);
  // In the notation the player chose (NumberNotation::InUse). Below where letters start (a thousand,
  // or a million when showUpToOneMillionNormally) every notation writes the grouped whole number.
  static std::string FormatNumber(double value, bool showUpToOneMillionNormally);
  static std::string FormatNumber(double value, bool showUpToOneMillionNormally, Notation notation);
  // The game's own letters whatever the player chose: the designers' calculator keeps this form.
  static std::string FormatLetters(double value, bool showUpToOneMillionNormally);
  static std::string GetHumanReadableSeconds(double seconds, double totalSeconds);
};

}  // namespace bastivor
