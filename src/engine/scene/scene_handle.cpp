/*
 * Gives scene objects their slots and turns handles back into pointers by comparing generations.
 * Register takes a slot from the free list or grows the table, Get checks a handle against its
 * slot, and Release retires the slot for reuse. Table and free list are shared without a lock, so
 * calls from different threads must not overlap.
 */
#include "engine/scene/scene_handle.h"

namespace engine {

std::vector<SceneHandle::Slot>& SceneHandle::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

std::vector<std::uint32_t>& SceneHandle::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

SceneObject* SceneHandle::Get() const {
  if (generation_ == 0) return nullptr;
  const std::vector<Slot>& slots = Slots();
  if (index_ >= slots.size()) return nullptr;
  const Slot& slot = slots[index_];
  return slot.generation == generation_ ? slot.object : nullptr;
}

SceneHandle SceneHandle::Register(SceneObject* object) {
  std::vector<Slot>& slots = Slots();
  std::vector<std::uint32_t>& free = FreeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    // The new object gets the generation Release left behind: slot 3 freed at generation 1 returns
    // as (3, 2), so an old (3, 1) fails in Get.
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  ++live_;
  return SceneHandle(index, slots[index].generation);
}

void SceneHandle::Release(const SceneHandle& handle) {
  std::vector<Slot>& slots = Slots();
  if (handle.generation_ == 0 || handle.index_ >= slots.size()) return;
  Slot& slot = slots[handle.index_];
  // Releasing a handle twice stops here; otherwise the slot would be listed free twice and given
  // to two objects.
  if (slot.generation != handle.generation_) return;
  slot.object = nullptr;
  // Skip 0 on wrap-around: it is the empty handle's generation.
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(handle.index_);
  --live_;
}

}  // namespace engine
