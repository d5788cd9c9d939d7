/*
 * Builds tower, enemy, upgrade and map structs from single JSON records. Each reader starts from a
 * default-constructed struct, lets the RecordReader overwrite the fields whose values it accepts,
 * and then adds the checks that involve several fields or a list's length. A finding goes to the
 * reader's problem list and reading carries on, so one pass gathers many findings and the returned
 * struct may be incomplete. Towers have to be read before upgrades, because an upgrade finds its
 * tower by id in the map passed in.
 */
#include "app/content/record_parsers.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "app/content/map_layout.h"

namespace bastivor::app {

// The keys asked for here are also the keys the data may use: the reader reports the rest when it
// is destroyed. A new field therefore needs its read here before any data names it.
TowerTemplate ReadTowerTemplate(RecordReader& r) {
  TowerTemplate t;
  r.ReadRequired("UniqueID", t.UniqueID);
  r.ReadRequired("TowerName", t.TowerName);
  r.Read("TowerDescription", t.TowerDescription);
  r.Read("InitialCost", t.InitialCost, NumberRule::AtLeast(0));
  // Read comes first, so the comparison judges only a value just taken from the data. A 0 is
  // refused and reported by Read itself and does not get a second message here.
  if (r.Read("UpgradeCoefficient", t.UpgradeCoefficient, NumberRule::Above(0)) && t.UpgradeCoefficient == 1.f) {
    r.Problem("UpgradeCoefficient", "must not be 1: the level-up price divides by (coefficient - 1)");
  }
  // Read returns false both for an absent list and for a refused one, so Has is asked first to
  // give the absent list its own message. A refused list was already reported by Read and adds
  // nothing here.
  if (!r.Has("AdditionalCosts")) {
    r.Problem("AdditionalCosts", "missing; the price of a type's second tower is read from it");
  } else if (r.Read("AdditionalCosts", t.AdditionalCosts, NumberRule::AtLeast(0)) && t.AdditionalCosts.empty()) {
    r.Problem("AdditionalCosts", "needs at least one price: the price of a type's second tower is read from it");
  }
  r.Read("maximumLevel", t.maximumLevel, 1, kMostTowerLevels);
  r.Read("TrayImage", t.TrayImage);
  r.Read("UpgradeIcon", t.UpgradeIcon);
  r.ReadRequired("TowerView", t.TowerView);
  r.ReadRequired("TowerProjectileView", t.TowerProjectileView);
  r.Read("ImpactParticles", t.ImpactParticles);
  r.Read("fireSFX", t.fireSFX);
  r.Read("hitSFX", t.hitSFX);
  r.Read("Range", t.Range, NumberRule::AtLeast(0));
  r.Read("BaseDamage", t.BaseDamage, NumberRule::AtLeast(0));
  // The cooldown is 1 / rate and a lobbed shot's flight time distance / speed.
  r.Read("AttacksPerSecond", t.AttacksPerSecond, NumberRule::Above(0));
  r.Read("ProjectileSpeed", t.ProjectileSpeed, NumberRule::Above(0));
  r.Read("SplashRadius", t.SplashRadius, NumberRule::AtLeast(0));
  r.Read("TowerProperties", t.TowerProperties, kTowerPropertiesNames);
  r.Read("TrackTarget", t.TrackTarget);
  return t;
}

EnemyTemplate ReadEnemyTemplate(RecordReader& r) {
  EnemyTemplate e;
  r.ReadRequired("name", e.name);
  r.Read("enemyView", e.enemyView);
  r.Read("baseHealth", e.baseHealth, NumberRule::Above(0));
  // A standing enemy would never leave the path and the stage would never end.
  r.Read("baseSpeed", e.baseSpeed, NumberRule::Above(0));
  r.Read("minAmount", e.minAmount, 1, kMostEnemiesPerGroup);
  r.Read("maxAmount", e.maxAmount, 1, kMostEnemiesPerGroup);
  // Compared after both reads, so a field the data leaves out takes part with its default. Equal
  // amounts pass.
  if (e.maxAmount < e.minAmount) {
    r.Problem("maxAmount", fmt::format("is {} but must not be below minAmount ({}): a group has from minAmount up "
                                       "to, not including, maxAmount enemies",
                                       e.maxAmount, e.minAmount));
  }
  r.Read("spawnDelay", e.spawnDelay, NumberRule::AtLeast(0));
  return e;
}

// Returns null once the problem is reported, so the caller must accept a null tower. The list of
// known ids is gathered only after a failed search, because only the suggestion needs it.
TowerTemplatePtr ResolveTower(RecordReader& r, std::string_view field, const std::string& id,
                              const TowersById& towers) {
  const auto it = towers.find(id);
  if (it != towers.end()) return it->second;
  std::vector<std::string> ids;
  for (const auto& [known, tower] : towers) ids.push_back(known);
  r.Problem(field, "no tower has the UniqueID \"" + id + "\"" + RecordReader::Suggestion(id, ids));
  return nullptr;
}

UpgradeTemplate ReadUpgradeTemplate(RecordReader& r, const TowersById& towers) {
  UpgradeTemplate u;
  r.ReadRequired("name", u.name);
  r.ReadRequired("UpgradeName", u.UpgradeName);
  r.Read("UpgradeDescription", u.UpgradeDescription);
  r.Read("isPrestige", u.isPrestige);
  r.Read("CurrencyType", u.CurrencyType, kCurrencyTypeNames);
  r.Read("Cost", u.Cost, NumberRule::AtLeast(0));
  r.Read("Image", u.Image);
  std::string affected;
  // An absent or empty id leaves the upgrade without a looked-up tower and is no problem; only a
  // non-empty id has to match.
  if (r.Read("AffectedTower", affected) && !affected.empty())
    u.AffectedTower = ResolveTower(r, "AffectedTower", affected, towers);
  r.Read("UpgradeType", u.UpgradeType, kUpgradeTypeNames);
  // Other upgrades act only through their tags; every other type multiplies its factor in.
  const bool valueTaken = r.Read("UpgradeValue", u.UpgradeValue, NumberRule::AtLeast(0));
  // Tells a refused value from an absent one, since Read is false for both. With a TowerDamage
  // upgrade, -1 is reported by Read alone, 0 is taken and then reported below, and an absent value
  // has its default checked below.
  const bool valueRefused = r.Has("UpgradeValue") && !valueTaken;
  if (!valueRefused && u.UpgradeType != UpgradeType::Other && u.UpgradeValue <= 0) {
    // The enum value is the index into the name table, so the table must keep the enum's order and
    // cover each of its values.
    r.Problem("UpgradeValue", fmt::format("must be above 0 for a {} upgrade: it is the factor multiplied in",
                                          kUpgradeTypeNames[static_cast<std::size_t>(u.UpgradeType)]));
  }
  r.Read("UpgradeTags", u.UpgradeTags, kUpgradeTagsNames);
  return u;
}

namespace {

// Works on whatever the two lists hold after reading. A node can collect several problems, one for
// its distance to the path and one for each earlier node it crowds.
void CheckBuildNodes(RecordReader& r, const MapTemplate& map) {
  const auto& nodes = map.BuildNodesParent;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::string field = fmt::format("BuildNodesParent[{}]", i);
    // A distance needs at least one path segment. With fewer than two points the caller has
    // already reported the path, so only the spacing is checked.
    if (map.Waypoints.size() >= 2) {
      const float d = MapLayout::DistanceToPath(nodes[i], map.Waypoints);
      if (d < MapLayout::kMinNodeToPath || d > MapLayout::kMaxNodeToPath) {
        r.Problem(field, fmt::format("is {:.2f} from the path's centre line; build nodes sit {} to {} from it", d,
                                     MapLayout::kMinNodeToPath, MapLayout::kMaxNodeToPath));
      }
    }
    // Looking only at earlier nodes visits each pair once: node 2 is compared with 0 and 1, and
    // the problem is filed under the later node.
    for (std::size_t j = 0; j < i; ++j) {
      const float d = glm::distance(nodes[i], nodes[j]);
      if (d < MapLayout::kMinNodeSpacing) {
        r.Problem(field, fmt::format("is {:.2f} from BuildNodesParent[{}]; build nodes stand at least {} apart", d, j,
                                     MapLayout::kMinNodeSpacing));
      }
    }
  }
}

}  // namespace

MapTemplate ReadMapTemplate(RecordReader& r, const std::string& defaultName) {
  MapTemplate m;
  // Set before the read, so a map without a name keeps the default, while an explicit empty name
  // replaces it and is reported.
  m.name = defaultName;
  if (r.Read("name", m.name) && m.name.empty()) r.Problem("name", "must not be empty");
  r.ReadRequired("visualTemplate", m.visualTemplate);
  // The branches depend on their order: the second one performs the read, and the third measures
  // what that read stored. After a refused read the third sees the default list.
  if (!r.Has("Waypoints")) {
    r.Problem("Waypoints", "missing; a map needs a path of at least 2 waypoints");
  } else if (r.Read("Waypoints", m.Waypoints) && m.Waypoints.size() < 2) {
    r.Problem("Waypoints", fmt::format("has {} waypoint(s); a path needs at least 2", m.Waypoints.size()));
  } else if (m.Waypoints.size() > kMostWaypoints) {
    r.Problem("Waypoints", fmt::format("has {} waypoints; at most {}", m.Waypoints.size(), kMostWaypoints));
  }
  if (!r.Has("BuildNodesParent")) {
    r.Problem("BuildNodesParent", "missing; a map needs build nodes to place towers on");
  } else if (r.Read("BuildNodesParent", m.BuildNodesParent) && m.BuildNodesParent.empty()) {
    r.Problem("BuildNodesParent", "has no build node; a map needs build nodes to place towers on");
  } else if (m.BuildNodesParent.size() > kMostBuildNodes) {
    r.Problem("BuildNodesParent",
              fmt::format("has {} build nodes; at most {}", m.BuildNodesParent.size(), kMostBuildNodes));
  }
  // Has to follow both list reads, as it compares build nodes with the waypoints.
  CheckBuildNodes(r, m);
  return m;
}

}  // namespace bastivor::app
