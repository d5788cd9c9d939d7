// One node of a scene: a name, a transform in the hierarchy, an active flag and the behaviours attached
// to it. Objects are made and destroyed only through their Scene, which owns them; hold a SceneHandle
// (or a BehaviourHandle) to refer to one that may be destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  SceneHandle Handle() const { return handle_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was called on it or an ancestor; it goes at the end of the frame and gets no more Updates.
  bool IsDestroying() const { return destroying_ || dead_; }

  // Constructs T with the arguments and attaches it. On an active object Awake and OnEnable run before
  // this returns; Start waits for the next frame.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "AddComponent needs a Behaviour");
    return static_cast<T*>(AddBehaviour(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Attaches a behaviour built elsewhere (a registered factory). Null is ignored and returns null.
  Behaviour* AddBehaviour(std::unique_ptr<Behaviour> behaviour);

  // The first attached behaviour that is a T. The answer is kept until a behaviour is added: the
  // interface passes ask every element for its parts every frame, and the casts were most of that.
  template <typename T>
  T* GetComponent() const {
    const void* type = &TypeKey<T>::key;
    for (const Lookup& l : lookups_) {
      if (l.type == type) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& b : behaviours_) {
      if ((found = dynamic_cast<T*>(b.get()))) break;
    }
    lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  // Appends every attached behaviour that is a T (behaviours may implement several interfaces).
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& b : behaviours_) {
      if (T* found = dynamic_cast<T*>(b.get())) out.push_back(found);
    }
  }
  // This object first, then its subtree depth-first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.children()) {
      if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  std::size_t behaviourCount() const { return behaviours_.size(); }

  SceneObject* parent() const { return transform_.parent() ? &transform_.parent()->sceneObject() : nullptr; }
  std::size_t childCount() const { return transform_.childCount(); }
  SceneObject* GetChild(std::size_t index) const;
  // A direct child by name, or a '/'-separated path of names ("Holder/Muzzle").
  SceneObject* FindChild(std::string_view path) const;
  // The first object of that name anywhere below this one, depth-first.
  SceneObject* FindDescendant(std::string_view name) const;
  // See Transform::SetParent.
  bool SetParent(SceneObject* parent, bool keepWorld = true);

 private:
  friend class Scene;
  friend class Behaviour;

  SceneObject(Scene& scene, std::string name);

  // Runs whichever of Awake, OnEnable and OnDisable the behaviour is due after a change.
  void RefreshBehaviour(Behaviour& behaviour);
  // Recomputes activeInHierarchy from the parent and passes a change down the subtree.
  void RefreshActive();
  void RunDestroyCallbacks();

  std::string name_;
  Scene* scene_;
  std::uint64_t serial_ = 0;  // creation order in its scene, which is the order of the passes
  SceneHandle handle_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the scene first places it
  bool destroying_ = false;         // Destroy asked; waits for the end of the frame
  bool queued_ = false;             // taken into the end-of-frame destruction
  bool dead_ = false;               // destroy callbacks have run
  // One per type, so its address names the type without run-time type information.
  template <typename T>
  struct TypeKey {
    static inline const char key = 0;
  };
  struct Lookup {
    const void* type;
    void* found;  // a T*, or null when none is attached
  };
  mutable std::vector<Lookup> lookups_;  // GetComponent's answers since the last behaviour was added
  // Last, so behaviours are destroyed first, while the rest of the object is still whole.
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
