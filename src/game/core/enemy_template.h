// One enemy type, and the stage from which the wave builder may draw it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace bastivor {

struct EnemyTemplate {
  std::string name;       // record id, used by content references and logs
  std::string enemyView;  // visual template id
  float baseHealth = 50;
  float baseSpeed = 1;
  std::int32_t minAmount = 4;
  std::int32_t maxAmount = 6;  // exclusive
  float spawnDelay = 0;

  const std::string& EnemyView() const { return enemyView; }
  float BaseHealth() const { return baseHealth; }
  float BaseSpeed() const { return baseSpeed; }
  float SpawnDelay() const { return spawnDelay; }
};

using EnemyTemplatePtr = std::shared_ptr<const EnemyTemplate>;

struct EnemyIntroductions {
  EnemyTemplatePtr EnemyTemplate;
  std::int64_t LevelIntroduced = 0;
};

}  // namespace bastivor
