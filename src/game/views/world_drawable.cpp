#include "game/views/world_drawable.h"

namespace bastivor {

WorldDrawable::~WorldDrawable() { LeaveDrawSet(); }

void WorldDrawable::JoinDrawSet() {
  if (slot_ != kNoSlot) return;
  slot_ = all_.size();
  all_.push_back(this);
}

// Swap-and-pop keeps leaving constant time; the order only decides ties in depth.
void WorldDrawable::LeaveDrawSet() {
  if (slot_ == kNoSlot) return;
  const std::size_t last = all_.size() - 1;
  if (slot_ != last) {
    const WorldDrawable* moved = all_[last];
    all_[slot_] = moved;
    const_cast<WorldDrawable*>(moved)->slot_ = slot_;
  }
  all_.pop_back();
  slot_ = kNoSlot;
}

}  // namespace bastivor
