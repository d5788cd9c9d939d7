// A weak reference to a behaviour: it reads as absent once the behaviour's object has been destroyed.
// Behaviours live exactly as long as their object, so the object's handle is all it needs to check.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"

namespace engine {

template <typename T>
class BehaviourHandle {
 public:
  BehaviourHandle() = default;
  // A behaviour not attached to an object gives an empty handle.
  explicit BehaviourHandle(T* behaviour)
      : object_(behaviour ? behaviour->objectHandle() : SceneHandle()), behaviour_(object_ ? behaviour : nullptr) {}

  T* Get() const { return object_.IsAlive() ? behaviour_ : nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  SceneHandle objectHandle() const { return object_; }
  void Reset() { *this = BehaviourHandle(); }

 private:
  SceneHandle object_;
  T* behaviour_ = nullptr;
};

}  // namespace engine
