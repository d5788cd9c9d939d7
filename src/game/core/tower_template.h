// One tower type: prices, combat numbers and the ids of its visuals and sounds.
// Shared read-only; towers count and upgrades key by the record's identity.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/config_types.h"

namespace bastivor {

struct TowerTemplate {
  std::string UniqueID;
  std::string TowerName;
  std::string TowerDescription;
  double InitialCost = 100;
  float UpgradeCoefficient = 1.07f;
  std::vector<double> AdditionalCosts;
  std::int32_t maximumLevel = 5000;
  std::string TrayImage;            // image id
  std::string UpgradeIcon;          // image id
  std::string TowerView;            // visual template id
  std::string TowerProjectileView;  // visual template id
  std::string ImpactParticles;      // visual template id
  std::string fireSFX;              // sound id
  std::string hitSFX;               // sound id
  float Range = 3;
  float BaseDamage = 20;
  float AttacksPerSecond = 1.25f;
  float ProjectileSpeed = 1;
  float SplashRadius = 1;
  std::vector<::bastivor::TowerProperties> TowerProperties;
  bool TrackTarget = false;
};

using TowerTemplatePtr = std::shared_ptr<const TowerTemplate>;

}  // namespace bastivor
