// The bounds a loaded save's numbers must keep for the game to run on them without overflowing or
// stalling: the last stage, the number of maps and each tower type's last level, taken from the
// configuration, and the fixed ones (the most boost time, how many worlds a count may reach).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

namespace bastivor {

struct GameConfigTemplate;

class SaveLimits {
 public:
  // Far past any play (a prestige a second for thirty years), far from any overflow of `++currentWorld`.
  static constexpr std::int64_t kMostWorlds = 1'000'000'000;

  // The limits of `config`; without one, the defaults of a configuration, and no map or tower bounds
  // beyond what leaves room for the game's own increments.
  static SaveLimits For(const GameConfigTemplate* config);
  // The limits of the published configuration (GameMain::GameConfig()).
  static SaveLimits Current();

  std::int64_t maximumStage = 0;
  // The highest map index; with no maps known, any index whose `+ 1` still fits.
  std::int32_t lastMap = std::numeric_limits<std::int32_t>::max() - 1;
  // The last level of the tower type with this id; none for a type the configuration does not hold.
  std::optional<std::int32_t> TowerMaximumLevel(const std::string& uniqueId) const;

 private:
  std::unordered_map<std::string, std::int32_t> towerLevels_;
};

}  // namespace bastivor
