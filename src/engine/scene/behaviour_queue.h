// The behaviours one scene pass calls, kept in the order the pass goes: object creation order, then
// the order of the components on each object. A pass walks it while callbacks add and drop entries:
// an entry added ahead of the walk is reached in the same walk, one added behind it waits for the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourQueue {
 public:
  // Adding one already queued, or dropping one not queued, does nothing.
  void Add(Behaviour& behaviour);
  void Drop(Behaviour& behaviour);
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  // Calls visit(behaviour) for each queued behaviour in order, including those added ahead of the walk
  // while it runs. Walks do not nest.
  template <typename Visit>
  void Walk(Visit&& visit) {
    Compact();
    walking_ = true;
    for (cursor_ = 0; cursor_ < slots_.size(); ++cursor_) {
      if (Behaviour* b = slots_[cursor_].behaviour) visit(*b);
    }
    walking_ = false;
  }

 private:
  // Dropped entries leave a hole that keeps the order key, so a walk's position never moves under it.
  struct Slot {
    std::uint64_t object;
    std::uint32_t index;
    Behaviour* behaviour;
  };
  std::size_t Find(std::uint64_t object, std::uint32_t index) const;
  void Compact();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;  // slots that are not holes
  std::size_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace engine
