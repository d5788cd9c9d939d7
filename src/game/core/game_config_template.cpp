/*
 * Finds a tower type by linear scan, skipping null entries; the first match wins.
 */
#include "game/core/game_config_template.h"

namespace bastivor {

TowerTemplatePtr GameConfigTemplate::FindTower(const std::string& uniqueId) const {
  for (const auto& t : towerTemplates) {
    if (t && t->UniqueID == uniqueId) return t;
  }
  return nullptr;
}

}  // namespace bastivor
