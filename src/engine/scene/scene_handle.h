// A weak reference to a scene object: an index into one process-wide slot table plus the generation
// the slot had when the object was made. Once the object is destroyed the slot's generation moves on,
// so every handle to it reads as absent instead of dangling, even after the slot is reused.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

class SceneHandle {
 public:
  SceneHandle() = default;

  // The object, or nullptr once it has been destroyed (or for an empty handle).
  SceneObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  SceneObject* operator->() const { return Get(); }

  friend bool operator==(const SceneHandle&, const SceneHandle&) = default;

  // Slots in use; for tests that check nothing is left behind.
  static std::size_t LiveCount() { return live_; }

 private:
  friend class SceneObject;
  SceneHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

  // Called by SceneObject's constructor and destructor only.
  static SceneHandle Register(SceneObject* object);
  static void Release(const SceneHandle& handle);

  struct Slot {
    SceneObject* object = nullptr;
    std::uint32_t generation = 1;  // 0 is never used, so a default handle matches no slot
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeSlots();
  static inline std::size_t live_ = 0;

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
