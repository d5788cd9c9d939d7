#include "game/economy/calc_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/multi_buy_controller.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {
namespace {

// ---- Live state. Each read sits in one place so the controllers can take it over when they arrive.

// The stage being played: the stage controller's, else the profile's.
std::int64_t CurrentStage() {
  if (GameMain::SpawnManager) return GameMain::SpawnManager->currentLevel;
  return GameMain::PlayerProfile ? GameMain::PlayerProfile->currentLevel : 1;
}

// Best gold per second of the world: the larger of the profile's and the stage controller's.
double BestGoldPerSecond() {
  const double saved = GameMain::PlayerProfile ? GameMain::PlayerProfile->bestGPS : 0;
  return GameMain::SpawnManager ? std::max(saved, GameMain::SpawnManager->bestGPS) : saved;
}

// The upgrade controller's published gold multiplier; 1 while there is no controller.
double UpgradeGoldMultiplier() { return GameMain::UpgradeController ? UpgradeController::GoldMultiplier : 1.0; }

// Boost seconds left on the reward controller; none without one.
double BoostSecondsRemaining() {
  return GameMain::RewardController ? GameMain::RewardController->boostTimeRemaining : 0.0;
}

// A tower type's entry in one of the upgrade controller's published maps; none when it has no entry.
std::optional<double> Lookup(const std::map<const TowerTemplate*, double>& multipliers, const TowerTemplate& tower) {
  if (!GameMain::UpgradeController) return std::nullopt;
  const auto found = multipliers.find(&tower);
  return found == multipliers.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> TowerDamageMultiplier(const TowerTemplate& tower) {
  return Lookup(UpgradeController::TowerDamageMultipliers, tower);
}

std::optional<double> TowerSpeedMultiplier(const TowerTemplate& tower) {
  return Lookup(UpgradeController::TowerSpeedMultipliers, tower);
}

// The prestige account's cap, or the cap it is built with when there is no profile.
double PrestigeCap() { return GameMain::PlayerProfile ? GameMain::PlayerProfile->Prestige.maxValue() : 1e250; }

// ---- Text helpers.

// "N0" with a fixed culture: comma-grouped thousands.
std::string GroupThousands(std::uint64_t whole) {
  const std::string digits = std::to_string(whole);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// "0.#" as the culture formatter does it: 15 significant digits first, then half away from zero to one
// decimal, and no ".0" for whole results.
std::string FormatUpToOneDecimal(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  const std::string sci = fmt::format("{:.14e}", std::fabs(x));  // d.dddddddddddddde±XX
  const std::string digits = sci.substr(0, 1) + sci.substr(2, 14);
  const int intDigits = std::stoi(sci.substr(17)) + 1;
  std::string intPart;
  std::string fracPart;
  if (intDigits <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + digits;
  } else if (intDigits >= static_cast<int>(digits.size())) {
    intPart = digits + std::string(static_cast<std::size_t>(intDigits) - digits.size(), '0');
  } else {
    intPart = digits.substr(0, static_cast<std::size_t>(intDigits));
    fracPart = digits.substr(static_cast<std::size_t>(intDigits));
  }
  int tenths = fracPart.empty() ? 0 : fracPart[0] - '0';
  if (fracPart.size() > 1 && fracPart[1] >= '5' && ++tenths == 10) {
    tenths = 0;
    int i = static_cast<int>(intPart.size()) - 1;
    for (; i >= 0 && intPart[static_cast<std::size_t>(i)] == '9'; --i) intPart[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      intPart.insert(intPart.begin(), '1');
    } else {
      ++intPart[static_cast<std::size_t>(i)];
    }
  }
  const bool zero = tenths == 0 && intPart.find_first_not_of('0') == std::string::npos;
  std::string out = (x < 0 && !zero ? "-" : "") + intPart;
  // '.' as a char: g++ 12 warns falsely (-Wrestrict) on "." + a temporary string.
  if (tenths != 0) out += '.' + std::to_string(tenths);
  return out;
}

}  // namespace

double CalcUtils::GetNewTowerCost(const TowerTemplate& towerTemplate, std::int32_t currentlyOwned) {
  // The loader refuses an empty list; should one slip through, every tower costs the first price.
  if (currentlyOwned < 1 || towerTemplate.AdditionalCosts.empty()) return towerTemplate.InitialCost;
  const std::size_t index = std::min(static_cast<std::size_t>(currentlyOwned), towerTemplate.AdditionalCosts.size());
  return towerTemplate.AdditionalCosts[index - 1];
}

double CalcUtils::GetSellPrice(const TowerTemplate& towerTemplate, std::int32_t level, std::int32_t currentlyOwned) {
  const double lastBought = GetNewTowerCost(towerTemplate, currentlyOwned > 0 ? currentlyOwned - 1 : 0);
  // Levels below 1 count as level 1: nothing was paid for levels.
  const double levelsPaid =
      GetTowerUpgradeCost(towerTemplate.InitialCost, towerTemplate.UpgradeCoefficient, 1, level > 1 ? level - 1 : 0);
  return std::max(lastBought, (lastBought + levelsPaid) * 0.5);
}

double CalcUtils::GetTowerUpgradeCost(double baseCost, float Coefficient, double currentLevel,
                                      std::int32_t amountWanted) {
  const double k = Coefficient;
  return baseCost * (std::pow(k, currentLevel) * (std::pow(k, static_cast<double>(amountWanted)) - 1) / (k - 1));
}

double CalcUtils::GetTowerUpgradeCost(const TowerTemplate& towerTemplate, std::int32_t level,
                                      std::int32_t customCount) {
  const std::int32_t levels = customCount > 0 ? customCount : MultiBuyController::CurrentMultiplierValue();
  return GetTowerUpgradeCost(towerTemplate.InitialCost, towerTemplate.UpgradeCoefficient, level, levels);
}

double CalcUtils::GetTowerDamage(const TowerTemplate& towerTemplate, std::int32_t level) {
  // The product is taken in 32-bit floats, as the record holds the damage.
  const float base = towerTemplate.BaseDamage * static_cast<float>(level);
  const std::optional<double> multiplier = TowerDamageMultiplier(towerTemplate);
  return multiplier ? base * *multiplier : base;
}

float CalcUtils::GetTowerSpeed(const TowerTemplate& towerTemplate) {
  const std::optional<double> multiplier = TowerSpeedMultiplier(towerTemplate);
  return multiplier ? towerTemplate.AttacksPerSecond * static_cast<float>(*multiplier) : towerTemplate.AttacksPerSecond;
}

double CalcUtils::GetPrestigeCurrency(double worldValue) {
  // Less than the first point's worth gives nothing; the closed form would give -1 or NaN below zero.
  if (!(worldValue > 0)) return 0;
  const double gain = std::floor((std::sqrt(worldValue / MinimumPrestigeCurrency * 8 + 1) - 1) * 0.5);
  return std::min(gain, PrestigeCap());
}

double CalcUtils::GetPrestigeGain(double, double newGold) { return GetPrestigeCurrency(newGold); }

double CalcUtils::GetPrestigeMultiplier(double prestigeAmount) { return 1 + DamagePerPrestige * prestigeAmount; }

bool CalcUtils::ShouldRoosterPrestige() {
  const PlayerProfile* profile = GameMain::PlayerProfile;
  if (!profile) return false;
  const double earned = profile->Gold.TotalGained();
  return earned >= MinimumPrestigeCurrency && GetPrestigeCurrency(earned) >= profile->Prestige.Amount();
}

double CalcUtils::GetMonsterHealthMultiplier(std::int64_t level) {
  // Stages count from 1; the power part has no meaning below.
  level = std::max<std::int64_t>(level, 1);
  // The effective level slows between 50 and 99 and then runs on 33 behind, never falling back.
  std::int64_t v = level;
  if (level >= 100) {
    v = level - 33;
  } else if (level >= 50) {
    v = 50 + (level - 50) / 3;
  }
  double exponential = std::pow(1.4, static_cast<double>(std::min<std::int64_t>(v - 1, 120))) *
                       std::pow(1.11, static_cast<double>(std::max<std::int64_t>(v - 1 - 120, 0)));
  if (v >= 20) exponential *= 2;
  const double factor = v < 14 ? 1.0 : 1.75;
  const double power =
      factor * std::pow(static_cast<double>(v), 1.4 + 2.0 * static_cast<double>(std::min<std::int64_t>(v, 25)) / 25.0);
  return std::max(power, exponential);
}

double CalcUtils::GetMonsterGold(double health, bool useMultipliers) {
  const KillGold gold = GetKillGold(health);
  return useMultipliers ? gold.paid : gold.base;
}

CalcUtils::KillGold CalcUtils::GetKillGold(double health) {
  const double base = std::max(std::ceil(health / 12), 2.0 * static_cast<double>(CurrentStage()));
  const double boost = BoostSecondsRemaining() > 0 ? 2.0 : 1.0;
  return {base, base * (UpgradeGoldMultiplier() * boost)};
}

double CalcUtils::GetOfflineGold(double timePassed, bool factorInBoost, bool factorInUpgrades) {
  const OfflineGoldInputs in = GetOfflineGoldInputs(true, factorInUpgrades);
  return OfflineGoldFor(in.goldPerSecond, timePassed, factorInBoost, in.boostSeconds, in.goldMultiplier);
}

CalcUtils::OfflineGoldInputs CalcUtils::GetOfflineGoldInputs(bool factorInBoost, bool factorInUpgrades) {
  return {BestGoldPerSecond(), factorInBoost ? BoostSecondsRemaining() : 0.0,
          factorInUpgrades ? UpgradeGoldMultiplier() : 1.0};
}

double CalcUtils::OfflineGoldFor(double goldPerSecond, double timePassed, bool factorInBoost, double boostSeconds,
                                 double goldMultiplier) {
  // A clock that ran backwards pays nothing rather than taking gold away.
  if (!(timePassed > 0)) return 0;
  const double rate = goldPerSecond;
  const double m = goldMultiplier;
  double gold;
  if (!factorInBoost) {
    gold = rate * timePassed * m;
  } else if (timePassed <= boostSeconds) {
    gold = rate * timePassed * 2 * m;
  } else {
    gold = m * (rate * (timePassed - boostSeconds) + rate * boostSeconds * 2);
  }
  return std::floor(gold);
}

std::string CalcUtils::FormatNumber(double value, bool showUpToOneMillionNormally) {
  return FormatNumber(value, showUpToOneMillionNormally, NumberNotation::InUse());
}

std::string CalcUtils::FormatNumber(double value, bool showUpToOneMillionNormally, Notation notation) {
  const bool lettered = value >= 1000 && !(showUpToOneMillionNormally && value < 1000000);
  if (notation == Notation::Letters || !lettered || !std::isfinite(value)) {
    return FormatLetters(value, showUpToOneMillionNormally);
  }
  return NumberNotation::WithExponent(value, notation);
}

std::string CalcUtils::FormatLetters(double value, bool showUpToOneMillionNormally) {
  if (std::isnan(value)) return "NaN";
  if (value < 1) return "0";
  if (value < 1000 || (showUpToOneMillionNormally && value < 1000000)) {
    return GroupThousands(static_cast<std::uint64_t>(std::floor(value)));
  }
  const double exponent = std::log(value) / std::log(1000.0);
  if (!(exponent < 2147483648.0)) return "Infinity";
  const int k = static_cast<int>(exponent);
  const double scale = std::pow(1000.0, k);

  std::string suffix;
  if (k < static_cast<int>(units.size())) {
    suffix = units.at(k);
  } else {
    const int i = k - static_cast<int>(units.size());
    suffix = {' ', static_cast<char>(charA + i / 26), static_cast<char>(charA + i % 26)};
  }
  // Truncate, never round: 1,150 must not read 1.15K when the quotient sits just below it.
  const double mantissa = std::floor(value / scale * 100) / 100;
  return fmt::format("{:.2f}", mantissa) + suffix;
}

std::string CalcUtils::GetHumanReadableSeconds(double seconds, double totalSeconds) {
  // Intervals this short read better as a rate.
  if (totalSeconds < 0.5) return FormatUpToOneDecimal(1.0 / totalSeconds) + "/sec";

  // A negative or non-finite duration reads as zero. Whole days are dropped.
  double totalMs = seconds > 0 ? std::floor(seconds * 1000.0 + 0.5) : 0;
  totalMs = std::isfinite(totalMs) ? std::fmod(totalMs, 86400000.0) : 0;
  const auto ms = static_cast<std::int64_t>(totalMs);
  const std::int64_t hours = ms / 3600000;
  const std::int64_t minutes = ms / 60000 % 60;
  const std::int64_t secs = ms / 1000 % 60;
  const std::int64_t millis = ms % 1000;

  if (totalSeconds < 10 && hours == 0 && minutes == 0 && secs == 0) return fmt::format("{}.{}s", secs, millis / 100);
  std::string out;
  if (hours > 0) out += fmt::format("{}h ", hours);
  if (minutes > 0) out += fmt::format("{}m ", minutes);
  out += fmt::format("{}s", secs);
  return out;
}

}  // namespace bastivor
