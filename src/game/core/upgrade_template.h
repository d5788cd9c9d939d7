// One global upgrade, hand-made or generated from the upgrade table. Its `name` is its persistent
// identity (saved upgrade ids, analytics); `UpgradeName` is what the player reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/config_types.h"
#include "game/core/tower_template.h"

namespace bastivor {

struct UpgradeTemplate {
  std::string name;
  std::string UpgradeName;
  std::string UpgradeDescription;
  bool isPrestige = false;
  ::bastivor::CurrencyType CurrencyType = ::bastivor::CurrencyType::Gold;
  double Cost = 100;
  std::string Image;               // image id
  TowerTemplatePtr AffectedTower;  // none: every tower type
  ::bastivor::UpgradeType UpgradeType = ::bastivor::UpgradeType::AllGold;
  double UpgradeValue = 0;
  std::vector<::bastivor::UpgradeTags> UpgradeTags;
};

using UpgradeTemplatePtr = std::shared_ptr<const UpgradeTemplate>;

}  // namespace bastivor
