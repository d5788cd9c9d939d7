#include "engine/render/static_layer.h"

#include <algorithm>

namespace engine {

void StaticLayer::Observe(std::uint64_t sceneKey, const std::vector<std::uint64_t>& keys,
                          const std::vector<bool>& keepable) {
  sceneAge_ = sceneKey == sceneKey_ ? sceneAge_ + 1 : 0;
  sceneKey_ = sceneKey;

  // Ages by key: one more frame for a key seen last frame, else a fresh start. Duplicates age alike.
  // Kept in an open-addressed table of twice the keys or more, made anew each frame from last frame's.
  std::size_t size = 16;
  while (size < 2 * keys.size()) size *= 2;
  nextAges_.assign(size, AgeSlot{});
  const std::size_t n = keys.size();
  candidates_.assign(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    AgeSlot& slot = SlotFor(nextAges_, keys[i]);
    if (!slot.used) {
      const AgeSlot& old = SlotFor(ages_, keys[i]);
      slot = {keys[i], old.used ? old.age + 1 : 0, true};
    }
    if (keepable[i]) candidates_[i] = slot.age >= kStableFrames;
  }
  std::swap(ages_, nextAges_);

  // The records must appear in this frame's list in their order; anything else in between moves.
  kept_.assign(n, false);
  instanceOf_.assign(records_.size(), 0);
  valid_ = hasLayer_ && sceneKey == layerScene_;
  if (valid_) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < n && next < records_.size(); ++i) {
      if (keys[i] != records_[next].key) continue;
      kept_[i] = true;
      instanceOf_[next++] = static_cast<std::uint32_t>(i);
    }
    valid_ = next == records_.size();
  }
  stableOutside_ = 0;
  for (std::size_t i = 0; i < n; ++i) stableOutside_ += candidates_[i] && !(valid_ && kept_[i]);
}

StaticLayer::AgeSlot& StaticLayer::SlotFor(std::vector<AgeSlot>& table, std::uint64_t key) {
  const std::size_t mask = table.size() - 1;
  std::size_t at = static_cast<std::size_t>((key ^ (key >> 29)) * 0x9e3779b97f4a7c15ull >> 20) & mask;
  while (table[at].used && table[at].key != key) at = (at + 1) & mask;
  return table[at];
}

bool StaticLayer::WantsRebuild() const {
  if (sceneAge_ < kStableFrames || stableOutside_ == 0) return false;
  return !valid_ || stableOutside_ >= kRebuildFor;
}

void StaticLayer::Reset() {
  records_.clear();
  instanceOf_.clear();
  hasLayer_ = false;
  valid_ = false;
}

void StaticLayer::Add(const Record& record, std::uint32_t instance) {
  records_.push_back(record);
  instanceOf_.push_back(instance);
}

void StaticLayer::Finish() {
  hasLayer_ = true;
  valid_ = true;
  layerScene_ = sceneKey_;
  ++revision_;
  std::fill(kept_.begin(), kept_.end(), false);
  for (std::uint32_t instance : instanceOf_) kept_[instance] = true;
  stableOutside_ = 0;
}

void StaticLayer::Spread(const std::vector<Record>& records, const std::vector<Drawn>& drawn,
                         std::vector<std::uint8_t>& again) {
  // 1: drawn again, not yet followed; 2: followed. Each record is followed once, whatever the order.
  again.assign(records.size(), 0);
  // With what moves in order of layer, nothing past a record's own layer can come before it.
  const bool byLayer = std::is_sorted(drawn.begin(), drawn.end(),
                                      [](const Drawn& l, const Drawn& r) { return l.first.layer < r.first.layer; });
  for (std::size_t r = 0; r < records.size(); ++r) {
    const Record& record = records[r];
    if (record.box.empty()) continue;
    for (const Drawn& d : drawn) {
      if (byLayer && d.first.layer > record.last.layer) break;
      if (d.box.Overlaps(record.box) && Order::NotAfter(d.first, record.last)) {
        again[r] = 1;
        break;
      }
    }
  }
  // A record drawn again covers what lies under it anew: the records after it that it overlaps follow,
  // and what those overlap in turn.
  for (bool more = true; more;) {
    more = false;
    for (std::size_t s = 0; s < records.size(); ++s) {
      if (again[s] != 1) continue;
      again[s] = 2;
      const Record& from = records[s];
      for (std::size_t r = 0; r < records.size(); ++r) {
        if (again[r] || records[r].box.empty()) continue;
        if (!from.box.Overlaps(records[r].box) || !Order::NotAfter(from.first, records[r].last)) continue;
        again[r] = 1;
        more = true;
      }
    }
  }
  for (std::uint8_t& flag : again) flag = flag != 0;
}

}  // namespace engine
