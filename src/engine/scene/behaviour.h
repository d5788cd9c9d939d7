// Base of everything attached to a scene object that takes part in the frame. The scene calls, in
// order: Awake once, when the object is first active; OnEnable each time it becomes active and enabled;
// Start once, before the first Update of a frame that began after it was added; Update every frame
// while active and enabled; OnDisable when it stops being so; OnDestroy once, at the end of the frame in
// which its object was destroyed (only if Awake ran).
#pragma once

#include <cstdint>

#include "engine/scene/scene_handle.h"

namespace engine {

class SceneObject;
class Transform;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  // Valid from Awake on (not yet in the constructor).
  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  SceneHandle objectHandle() const;  // empty while not attached

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The object is active in the hierarchy and this behaviour is enabled: it gets Update.
  bool isActiveAndEnabled() const { return live_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pointer and tap callbacks are not declared here: the input router delivers them through small
  // handler interfaces a behaviour inherits besides this class, found with SceneObject::GetComponents.

 private:
  friend class SceneObject;
  friend class Scene;
  friend class BehaviourQueue;

  // Private, so no override calls it: the scene takes a call that lands here as the sign that the
  // behaviour has no Update of its own, and stops calling it.
  virtual void Update();

  SceneObject* object_ = nullptr;
  std::uint64_t objectSerial_ = 0;  // with index_, the behaviour's place in the order of the passes
  std::uint32_t index_ = 0;         // among its object's behaviours
  std::uint64_t bornFrame_ = 0;     // the scene's update count when attached: Start waits for a later one
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not since
  bool started_ = false;
  bool destroyed_ = false;
  bool inheritsUpdate_ = false;  // its Update is this class's empty one
};

}  // namespace engine
