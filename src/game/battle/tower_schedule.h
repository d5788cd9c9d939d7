// Which towers the build manager's pass must visit. Most towers wait most frames (no target, nothing
// in flight, and no enemy able to reach their range before the walk sum passes what their last search
// found), and a waiting tower stays waiting until the walk sum reaches that point, the search's keys
// change (an enemy appears) or something outside a tick stirs a tower. Until one of those happens, a
// pass need only visit the towers that did not wait at the last full pass, in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/battle/target_search.h"

namespace bastivor {

class TowerSchedule {
 public:
  // Whether the last full pass still tells which of `towerCount` towers may skip their visit.
  bool Holds(const TargetSearch* search, std::size_t towerCount) const {
    if (!made_ || search != search_ || towerCount != towerCount_) return false;
    return !search || (search->walkSum() < wakeAt_ && search->key() == key_ && search->spawnKey() == spawnKey_);
  }
  // The towers to visit, by index, in order.
  const std::vector<std::uint32_t>& awake() const { return awake_; }

  // A full pass over `towerCount` towers against `search` starts; each is then noted in order.
  void Begin(const TargetSearch* search, std::size_t towerCount);
  void NoteWaiting(double quietUntil) { wakeAt_ = quietUntil < wakeAt_ ? quietUntil : wakeAt_; }
  void NoteAwake(std::size_t index) { awake_.push_back(static_cast<std::uint32_t>(index)); }
  // Forgets the schedule: the next pass is a full one.
  void Drop() { made_ = false; }

 private:
  std::vector<std::uint32_t> awake_;
  const TargetSearch* search_ = nullptr;
  std::size_t towerCount_ = 0;
  double wakeAt_ = 0;
  std::uint64_t key_ = 0;
  std::uint64_t spawnKey_ = 0;
  bool made_ = false;
};

}  // namespace bastivor
