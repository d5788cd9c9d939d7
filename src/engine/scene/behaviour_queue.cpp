#include "engine/scene/behaviour_queue.h"

#include <algorithm>

#include "engine/scene/behaviour.h"

namespace engine {

std::size_t BehaviourQueue::Find(std::uint64_t object, std::uint32_t index) const {
  const auto at = std::lower_bound(
      slots_.begin(), slots_.end(), Slot{object, index, nullptr},
      [](const Slot& a, const Slot& b) { return a.object != b.object ? a.object < b.object : a.index < b.index; });
  return static_cast<std::size_t>(at - slots_.begin());
}

void BehaviourQueue::Add(Behaviour& behaviour) {
  const std::uint64_t object = behaviour.objectSerial_;
  const std::uint32_t index = behaviour.index_;
  // New objects come last, so most additions append.
  std::size_t at = slots_.size();
  if (!slots_.empty()) {
    const Slot& last = slots_.back();
    if (last.object > object || (last.object == object && last.index >= index)) at = Find(object, index);
  }
  if (at < slots_.size() && slots_[at].object == object && slots_[at].index == index) {
    if (slots_[at].behaviour) return;
    slots_[at].behaviour = &behaviour;
    ++count_;
    return;
  }
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), Slot{object, index, &behaviour});
  ++count_;
  // An entry slipped in behind the walk shifts the walk's own one along.
  if (walking_ && at <= cursor_) ++cursor_;
}

void BehaviourQueue::Drop(Behaviour& behaviour) {
  const std::size_t at = Find(behaviour.objectSerial_, behaviour.index_);
  if (at == slots_.size() || slots_[at].behaviour != &behaviour) return;
  slots_[at].behaviour = nullptr;
  --count_;
  // A queue that empties between walks is not walked, so it would never shed its holes.
  if (count_ == 0 && !walking_) slots_.clear();
}

void BehaviourQueue::Compact() {
  if (count_ == slots_.size()) return;
  std::erase_if(slots_, [](const Slot& s) { return s.behaviour == nullptr; });
}

}  // namespace engine
