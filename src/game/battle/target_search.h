// Finds a tower's new target, the first living enemy of the stage in spawn order within its range,
// and spares towers far from every enemy the search: it sums how far enemies may have walked, so a
// failed search can tell for how long none, present or still to come, could be in range.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace bastivor {

class Enemy;

class TargetSearch {
 public:
  // What a failed search learnt, kept by the tower: while the walk sum stays below `until` (and, for
  // some, until the next enemy appears), no enemy can be in range. A key of 0 belongs to no search.
  struct Quiet {
    std::uint64_t key = 0;
    double until = 0;
  };

  TargetSearch() : key_(++nextKey_), spawnKey_(++nextKey_) {}

  // The enemy pass, where every enemy walks once: only the longest step of the pass adds to the sum.
  void BeginPass() { inPass_ = true; }
  void EndPass() {
    inPass_ = false;
    walked_ += passStep_;
    passStep_ = 0;
  }
  // An enemy walked `distance` along its path (it is then at most that far from where it was).
  void Moved(float distance) {
    // With room for the rounding of the new position, however slowly the enemy walks.
    const float step = std::abs(distance) * (1.f + 1e-5f) + 1e-4f;
    if (inPass_ && step <= passStep_) return;
    NoteStep(step);
  }
  // An enemy appeared at `at`: findings that hold until the next one are void, and a new spawn point
  // makes every earlier finding void.
  void Spawned(const glm::vec3& at);

  // What IsQuiet compares a finding with.
  double walkSum() const { return walked_ + passStep_; }
  std::uint64_t key() const { return key_; }
  std::uint64_t spawnKey() const { return spawnKey_; }

  bool IsQuiet(const Quiet& quiet) const {
    return walked_ + passStep_ < quiet.until && (quiet.key == key_ || quiet.key == spawnKey_);
  }
  // The first of `enemies` alive and closer than `range` to `centre`; without one, `quiet` is set.
  Enemy* FirstInRange(const std::vector<Enemy*>& enemies, const glm::vec3& centre, float range, Quiet& quiet) const;

 private:
  void NoteStep(float step);

  double walked_ = 0;
  float passStep_ = 0;
  bool inPass_ = false;
  glm::vec3 spawnPoint_{0.f};
  std::uint64_t key_;       // changes with the spawn point
  std::uint64_t spawnKey_;  // changes with every enemy that appears

  static inline std::uint64_t nextKey_ = 0;
};

}  // namespace bastivor
