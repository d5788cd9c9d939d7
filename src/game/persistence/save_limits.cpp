/*
 * Gathers a load's bounds from one configuration, or from a default-constructed one when none is
 * given, and looks up tower levels by id.
 */
#include "game/persistence/save_limits.h"

#include "game/core/game_config_template.h"
#include "game/core/game_main.h"

namespace bastivor {

SaveLimits SaveLimits::For(const GameConfigTemplate* config) {
  SaveLimits limits;
  static const GameConfigTemplate defaults{};
  const GameConfigTemplate& c = config ? *config : defaults;
  limits.maximumStage = c.maximumStage;
  // Map indices count from 0, so five maps give 4; with an empty list the subtraction would wrap,
  // so the header's value stays.
  if (!c.MapTemplates().empty()) limits.lastMap = static_cast<std::int32_t>(c.MapTemplates().size() - 1);
  for (const auto& tower : c.TowerTemplates()) {
    if (tower) limits.towerLevels_[tower->UniqueID] = tower->maximumLevel;
  }
  return limits;
}

SaveLimits SaveLimits::Current() { return For(GameMain::GameConfig()); }

std::optional<std::int32_t> SaveLimits::TowerMaximumLevel(const std::string& uniqueId) const {
  const auto it = towerLevels_.find(uniqueId);
  if (it == towerLevels_.end()) return std::nullopt;
  return it->second;
}

}  // namespace bastivor
