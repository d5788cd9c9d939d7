// Global upgrades ("research"): regular ones bought one at a time and lost when a prestige resets the
// world, permanent ones held from start-up for ever. Whenever that set or the prestige points change,
// it rebuilds one damage and one attack-rate multiplier per tower type and one gold multiplier, which
// the formulas read on every shot and kill without walking the lists.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/core/config_types.h"
#include "game/core/tower_template.h"
#include "game/core/upgrade_template.h"

namespace bastivor {

class PlayerProfile;
class CurrencyProfile;

class UpgradeController {
 public:
  // Restores the regular upgrades bought in this world from the profile's saved identifiers.
  explicit UpgradeController(PlayerProfile& profile);
  // The published multipliers go back to neutral: nothing is bought without a controller.
  ~UpgradeController();
  UpgradeController(const UpgradeController&) = delete;
  UpgradeController& operator=(const UpgradeController&) = delete;

  // The hand-made upgrades of the configuration followed by the generated ones, built anew.
  static std::vector<UpgradeTemplatePtr> GetAllRegularUpgrades();

  bool TryUnlockNewUpgrade(const UpgradeTemplatePtr& upgradeTemplate);
  void RefreshUpgrades();
  // Computed from the lists; the formulas read the published maps instead.
  double GetTowerDamageMultiplier(const TowerTemplate& towerTemplate) const;
  double GetTowerAttackSpeedMultiplier(const TowerTemplate& towerTemplate) const;
  double GetGoldMultiplier() const;
  // Damage and speed factors together, without prestige: the statistics screen's upgrade figure.
  double GetUpgradeStat(const TowerTemplate& towerTemplate) const;
  static bool GetUpgradeTag(::bastivor::UpgradeTags upgradeTag);
  // A prestige that resets the world: the regular upgrades are forgotten, the permanent ones stay.
  void PrestigeAccount();
  std::vector<std::string> GetCompletedUpgradeIDs() const;

  // Bought in this world, in purchase order.
  const std::vector<UpgradeTemplatePtr>& CompletedResearch() const { return completedResearch_; }
  // Not yet bought, in configuration order.
  const std::vector<UpgradeTemplatePtr>& OutstandingResearch() const { return outstandingResearch_; }
  const std::vector<UpgradeTemplatePtr>& PermanentResearch() const { return permanentResearch_; }
  const std::map<std::string, UpgradeTemplatePtr, std::less<>>& UpgradeTemplatesById() const {
    return upgradeTemplatesById_;
  }
  // Changes whenever OutstandingResearch() does, to a value no other list has had: who keeps
  // something worked out from the list knows when to work it out again.
  std::uint64_t OutstandingVersion() const { return outstandingVersion_; }
  // How often the multipliers were rebuilt; they must not be rebuilt per shot.
  std::uint64_t RefreshCount() const { return refreshCount_; }

  static inline std::vector<UpgradeTemplatePtr> ConsolidatedTemplates;
  // One entry per tower type of the configuration; the damage factor includes the prestige multiplier.
  static inline std::map<const TowerTemplate*, double> TowerDamageMultipliers;
  static inline std::map<const TowerTemplate*, double> TowerSpeedMultipliers;
  // Changes whenever the two maps above are rebuilt or emptied: who keeps figures worked out from
  // them knows when to work them out again.
  static inline std::uint64_t MultipliersVersion = 0;
  static inline double GoldMultiplier = 1;
  static inline std::set<::bastivor::UpgradeTags> UpgradeTags;

  static inline engine::Event<> OnUpgradePurchased;

 private:
  // Product of the factors of every held upgrade that `matches`, regular ones first.
  template <typename Matches>
  double Product(Matches matches) const;

  PlayerProfile& profile_;
  CurrencyProfile& prestigeCurrency_;
  std::vector<UpgradeTemplatePtr> completedResearch_;
  std::vector<UpgradeTemplatePtr> outstandingResearch_;
  std::vector<UpgradeTemplatePtr> permanentResearch_;
  std::map<std::string, UpgradeTemplatePtr, std::less<>> upgradeTemplatesById_;
  std::uint64_t refreshCount_ = 0;
  std::uint64_t outstandingVersion_ = ++lastOutstandingVersion_;

  static inline std::uint64_t lastOutstandingVersion_ = 0;
};

}  // namespace bastivor
