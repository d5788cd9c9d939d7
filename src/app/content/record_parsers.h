// Readers of the single records of the content: a tower, an enemy, an upgrade, a map. Each starts from the
// record's defaults, takes what the data names and checks what the game relies on within the record;
// checks across records (distinct ids, references) belong to the loader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/content/record_reader.h"
#include "game/core/enemy_template.h"
#include "game/core/map_template.h"
#include "game/core/tower_template.h"
#include "game/core/upgrade_template.h"

namespace bastivor::app {

// Bounds on the counts content turns into memory and loops, far above anything shipped: a stage
// spawns its three groups enemy by enemy, a level is bought one price at a time, a map is walked
// node by node.
inline constexpr std::int64_t kMostEnemiesPerGroup = 1000;
inline constexpr std::int64_t kMostTowerLevels = 1'000'000;
inline constexpr std::int64_t kMostStages = 1'000'000;
inline constexpr std::int64_t kMostTowersPerType = 1000;
inline constexpr std::size_t kMostWaypoints = 10'000;
inline constexpr std::size_t kMostBuildNodes = 1000;
inline constexpr std::size_t kMostUpgradeRows = 100'000;

// The names the data uses for enumeration values, in value order.
inline constexpr std::array<std::string_view, 4> kUpgradeTypeNames{"AllGold", "TowerDamage", "TowerAttackSpeed",
                                                                   "Other"};
inline constexpr std::array<std::string_view, 1> kTowerPropertiesNames{"Freeze"};
inline constexpr std::array<std::string_view, 3> kCurrencyTypeNames{"Gold", "Premium", "Prestige"};
inline constexpr std::array<std::string_view, 1> kUpgradeTagsNames{"RemoveAds"};

using TowersById = std::map<std::string, TowerTemplatePtr, std::less<>>;

TowerTemplate ReadTowerTemplate(RecordReader& reader);
EnemyTemplate ReadEnemyTemplate(RecordReader& reader);
// `AffectedTower` names a tower by UniqueID.
UpgradeTemplate ReadUpgradeTemplate(RecordReader& reader, const TowersById& towers);
// A map file; `defaultName` (the file's stem) names a map that does not name itself.
MapTemplate ReadMapTemplate(RecordReader& reader, const std::string& defaultName);

// The tower with `id`, or none with a problem on `field` of the reader's record.
TowerTemplatePtr ResolveTower(RecordReader& reader, std::string_view field, const std::string& id,
                              const TowersById& towers);

}  // namespace bastivor::app
