// One queued spawn of a stage's wave: the enemy type and the wait after it before the next spawn.
#pragma once

#include "game/core/enemy_template.h"

namespace bastivor {

struct SpawnEvent {
  EnemyTemplatePtr enemyTemplate;
  float spawnDelay = 0;
};

}  // namespace bastivor
