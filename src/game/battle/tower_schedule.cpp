#include "game/battle/tower_schedule.h"

namespace bastivor {

void TowerSchedule::Begin(const TargetSearch* search, std::size_t towerCount) {
  awake_.clear();
  search_ = search;
  towerCount_ = towerCount;
  // A tower that waits with no search waits until one comes, which changes `search_`.
  wakeAt_ = std::numeric_limits<double>::infinity();
  key_ = search ? search->key() : 0;
  spawnKey_ = search ? search->spawnKey() : 0;
  made_ = true;
}

}  // namespace bastivor
