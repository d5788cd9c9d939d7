/*
 * Keeps which upgrades a profile holds and which are still on offer, and works out the multipliers
 * that follow from them. The constructor loads the records once, splits off the permanent ones and
 * moves the profile's saved ids from the outstanding list to the completed one; a purchase moves
 * one more, and PrestigeAccount puts them all back. Each of these then calls RefreshUpgrades,
 * which rebuilds the tables, the tags and the gold factor. Records are told apart by pointer, so
 * the lists must share the objects held in ConsolidatedTemplates.
 */
#include "game/progression/upgrade_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"

namespace bastivor {
namespace {

bool Contains(const std::vector<UpgradeTemplatePtr>& list, const UpgradeTemplatePtr& upgrade) {
  return std::find(list.begin(), list.end(), upgrade) != list.end();
}

std::vector<UpgradeTemplatePtr> RegularOf(const std::vector<UpgradeTemplatePtr>& all) {
  std::vector<UpgradeTemplatePtr> regular;
  for (const auto& upgrade : all) {
    if (!upgrade->isPrestige) regular.push_back(upgrade);
  }
  return regular;
}

// The account of the profile this controller was given, which need not be the registry's.
CurrencyProfile* AccountOf(PlayerProfile& profile, CurrencyType type) {
  switch (type) {
    case CurrencyType::Gold:
      return &profile.Gold;
    case CurrencyType::Premium:
      return &profile.Premium;
    case CurrencyType::Prestige:
      return &profile.Prestige;
  }
  // Reached only by a currency with no case above; the purchase is then refused.
  return nullptr;
}

bool Affects(const UpgradeTemplate& upgrade, const TowerTemplate& tower) {
  // No tower means every tower. Otherwise the address decides, so callers must pass the
  // configuration's own object, not a copy.
  return !upgrade.AffectedTower || upgrade.AffectedTower.get() == &tower;
}

}  // namespace

UpgradeController::UpgradeController(PlayerProfile& profile) : profile_(profile), prestigeCurrency_(profile.Prestige) {
  TowerDamageMultipliers.clear();
  TowerSpeedMultipliers.clear();
  ++MultipliersVersion;
  UpgradeTags.clear();
  GoldMultiplier = 1;

  ConsolidatedTemplates = GetAllRegularUpgrades();
  // emplace keeps the first record of an id, so one of the configuration's own wins over a
  // generated one with the same name.
  for (const auto& upgrade : ConsolidatedTemplates) upgradeTemplatesById_.emplace(upgrade->name, upgrade);
  for (const auto& upgrade : ConsolidatedTemplates) {
    if (upgrade->isPrestige) permanentResearch_.push_back(upgrade);
  }
  outstandingResearch_ = RegularOf(ConsolidatedTemplates);
  // The version moves with each change to the outstanding list, here and wherever else it changes.
  outstandingVersion_ = ++lastOutstandingVersion_;

  for (const std::string& id : profile_.CompletedUpgradeIDs) {
    const auto found = upgradeTemplatesById_.find(id);
    if (found == upgradeTemplatesById_.end()) {
      engine::Log::Warning(
          "Saved upgrade \"{0}\" matches no upgrade of this version; skipping it (it leaves the save "
          "at the next save)",
          id);
      continue;
    }
    const UpgradeTemplatePtr& upgrade = found->second;
    // A permanent upgrade is held already and a repeated id would count its factor twice.
    if (!Contains(outstandingResearch_, upgrade)) {
      engine::Log::Warning("Saved upgrade \"{0}\" is {1}; skipping it", id,
                           upgrade->isPrestige ? "a permanent upgrade, held anyway" : "listed twice");
      continue;
    }
    completedResearch_.push_back(upgrade);
    std::erase(outstandingResearch_, upgrade);
    outstandingVersion_ = ++lastOutstandingVersion_;
  }
  RefreshUpgrades();
}

// Leaves neutral values behind: empty tables and tags and a gold factor of 1, with the version
// moved because the tables changed.
UpgradeController::~UpgradeController() {
  TowerDamageMultipliers.clear();
  TowerSpeedMultipliers.clear();
  ++MultipliersVersion;
  UpgradeTags.clear();
  GoldMultiplier = 1;
  ConsolidatedTemplates.clear();
}

// Generated records are built anew on each call, so a second call returns objects that the
// controller's lists do not contain; use ConsolidatedTemplates to reach the ones in use.
std::vector<UpgradeTemplatePtr> UpgradeController::GetAllRegularUpgrades() {
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config) return {};
  std::vector<UpgradeTemplatePtr> all = config->UpgradeTemplates();
  const std::vector<UpgradeTemplatePtr> generated = config->GeneratedUpgrades.GetGeneratedUpgrades(*config);
  all.insert(all.end(), generated.begin(), generated.end());
  return all;
}

bool UpgradeController::TryUnlockNewUpgrade(const UpgradeTemplatePtr& upgradeTemplate) {
  if (!upgradeTemplate) return false;
  if (Contains(completedResearch_, upgradeTemplate)) {
    engine::Log::Warning("Upgrade {0} ({1}) already purchased?!", upgradeTemplate->UpgradeName, upgradeTemplate->name);
    return false;
  }
  // Permanent upgrades are never sold, and a record from elsewhere is not ours to sell.
  if (!Contains(outstandingResearch_, upgradeTemplate)) {
    engine::Log::Warning("Upgrade {0} ({1}) is not on offer", upgradeTemplate->UpgradeName, upgradeTemplate->name);
    return false;
  }
  // Paying comes after the other checks, so an upgrade already held or not on offer is refused
  // before the account is touched.
  CurrencyProfile* account = AccountOf(profile_, upgradeTemplate->CurrencyType);
  if (!account || !account->TryToSpendCurrency(upgradeTemplate->Cost)) return false;

  completedResearch_.push_back(upgradeTemplate);
  std::erase(outstandingResearch_, upgradeTemplate);
  outstandingVersion_ = ++lastOutstandingVersion_;
  RefreshUpgrades();
  // Raised after the refresh, so listeners read multipliers that include the purchase.
  OnUpgradePurchased.Raise();
  engine::Analytics::CustomEvent("Global Upgrades", {{"Upgrade Name", upgradeTemplate->name}});
  return true;
}

void UpgradeController::RefreshUpgrades() {
  ++refreshCount_;
  UpgradeTags.clear();
  TowerDamageMultipliers.clear();
  TowerSpeedMultipliers.clear();
  ++MultipliersVersion;
  if (const GameConfigTemplate* config = GameMain::GameConfig()) {
    for (const TowerTemplatePtr& tower : config->TowerTemplates()) {
      TowerDamageMultipliers[tower.get()] = GetTowerDamageMultiplier(*tower);
      TowerSpeedMultipliers[tower.get()] = GetTowerAttackSpeedMultiplier(*tower);
    }
  }
  for (const auto* list : {&completedResearch_, &permanentResearch_}) {
    for (const auto& upgrade : *list) UpgradeTags.insert(upgrade->UpgradeTags.begin(), upgrade->UpgradeTags.end());
  }
  GoldMultiplier = GetGoldMultiplier();
}

template <typename Matches>
double UpgradeController::Product(Matches matches) const {
  // Starts at 1, the neutral factor: held values 2 and 1.5 give 3, and no match gives 1. Permanent
  // upgrades count along with bought ones.
  double product = 1;
  for (const auto* list : {&completedResearch_, &permanentResearch_}) {
    for (const auto& upgrade : *list) {
      if (matches(*upgrade)) product *= upgrade->UpgradeValue;
    }
  }
  return product;
}

double UpgradeController::GetTowerDamageMultiplier(const TowerTemplate& towerTemplate) const {
  const double upgrades = Product(
      [&](const UpgradeTemplate& u) { return u.UpgradeType == UpgradeType::TowerDamage && Affects(u, towerTemplate); });
  // The balance is read now, so TowerDamageMultipliers holds the prestige factor as of the last
  // refresh; a later change of the balance shows there only after another one.
  return upgrades * CalcUtils::GetPrestigeMultiplier(prestigeCurrency_.Amount());
}

double UpgradeController::GetTowerAttackSpeedMultiplier(const TowerTemplate& towerTemplate) const {
  return Product([&](const UpgradeTemplate& u) {
    return u.UpgradeType == UpgradeType::TowerAttackSpeed && Affects(u, towerTemplate);
  });
}

double UpgradeController::GetGoldMultiplier() const {
  return Product([](const UpgradeTemplate& u) { return u.UpgradeType == UpgradeType::AllGold; });
}

double UpgradeController::GetUpgradeStat(const TowerTemplate& towerTemplate) const {
  return Product([&](const UpgradeTemplate& u) {
    return (u.UpgradeType == UpgradeType::TowerDamage || u.UpgradeType == UpgradeType::TowerAttackSpeed) &&
           Affects(u, towerTemplate);
  });
}

bool UpgradeController::GetUpgradeTag(::bastivor::UpgradeTags upgradeTag) { return UpgradeTags.contains(upgradeTag); }

void UpgradeController::PrestigeAccount() {
  // Permanent research is left in place, so its values and tags still count after the refresh.
  completedResearch_.clear();
  outstandingResearch_ = RegularOf(ConsolidatedTemplates);
  outstandingVersion_ = ++lastOutstandingVersion_;
  RefreshUpgrades();
}

std::vector<std::string> UpgradeController::GetCompletedUpgradeIDs() const {
  std::vector<std::string> ids;
  ids.reserve(completedResearch_.size());
  // Keeps the order of purchase, which the constructor restores; permanent upgrades are not
  // listed, as their own flag brings them back at start.
  for (const auto& upgrade : completedResearch_) ids.push_back(upgrade->name);
  return ids;
}

}  // namespace bastivor
