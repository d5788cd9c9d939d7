// One row of the generated upgrade table, as parsed: what the upgrade controller turns into an ordinary
// upgrade record at start-up.
#pragma once

#include <string>

#include "game/core/config_types.h"
#include "game/core/tower_template.h"

namespace bastivor {

struct GeneratedUpgrade {
  std::string identifier;  // saved in profiles: never rename a shipped one
  std::string name;
  double cost = 0;  // gold
  double value = 0;
  TowerTemplatePtr towerTemplate;  // none: every tower type
  ::bastivor::UpgradeType upgradeType = ::bastivor::UpgradeType::AllGold;
};

}  // namespace bastivor
