// Placeholder bodies so the tree links; the economy work replaces this file.
#include "game/economy/calc_utils.h"

namespace bastivor {

double CalcUtils::GetNewTowerCost(const TowerTemplate&, std::int32_t) { return 0; }
double CalcUtils::GetSellPrice(const TowerTemplate&, std::int32_t, std::int32_t) { return 0; }
double CalcUtils::GetTowerUpgradeCost(double, float, double, std::int32_t) { return 0; }
double CalcUtils::GetTowerUpgradeCost(const TowerTemplate&, std::int32_t, std::int32_t) { return 0; }
double CalcUtils::GetTowerDamage(const TowerTemplate&, std::int32_t) { return 0; }
float CalcUtils::GetTowerSpeed(const TowerTemplate&) { return 0; }
double CalcUtils::GetPrestigeCurrency(double) { return 0; }
double CalcUtils::GetPrestigeGain(double, double) { return 0; }
double CalcUtils::GetPrestigeMultiplier(double) { return 1; }
bool CalcUtils::ShouldRoosterPrestige() { return false; }
double CalcUtils::GetMonsterHealthMultiplier(std::int64_t) { return 1; }
double CalcUtils::GetMonsterGold(double, bool) { return 0; }
double CalcUtils::GetOfflineGold(double, bool, bool) { return 0; }
std::string CalcUtils::FormatNumber(double, bool) { return "0"; }
std::string CalcUtils::GetHumanReadableSeconds(double, double) { return ""; }

}  // namespace bastivor
