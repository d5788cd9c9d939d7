/*
 * Keeps an object's active state and its behaviours' callbacks in step. SetActive and AddBehaviour
 * lead into RefreshActive and RefreshBehaviour, which compare the stored flags with what the
 * hierarchy asks for, run the callbacks that are due and tell the scene which behaviours went live
 * or idle. RunDestroyCallbacks sets dead_, after which both refreshes do nothing. Callbacks may
 * change the same object in the middle of a walk, so flags are written before each call and read
 * again afterwards.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), handle_(SceneHandle::Register(this)), transform_(*this) {}

// Runs before the members are destroyed, so a behaviour's destructor already gets nullptr from a
// handle to this object.
SceneObject::~SceneObject() { SceneHandle::Release(handle_); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

Behaviour* SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour) {
  if (!behaviour) return nullptr;
  Behaviour* raw = behaviour.get();
  raw->object_ = this;
  raw->objectSerial_ = serial_;
  raw->index_ = static_cast<std::uint32_t>(behaviours_.size());
  raw->bornFrame_ = scene_->updateCount();
  behaviours_.push_back(std::move(behaviour));
  lookups_.clear();  // an answer of none may now be wrong
  scene_->NoteChange();
  // Comes last because Awake and OnEnable may run inside it and need the owner, index and list
  // entry in place.
  RefreshBehaviour(*raw);
  return raw;
}

void SceneObject::RefreshBehaviour(Behaviour& b) {
  if (dead_) return;
  // enabled_ is not asked here: a disabled behaviour still awakes, once, when its object is first
  // active.
  if (activeInHierarchy_ && !b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Read again: Awake may have disabled the behaviour or deactivated the object.
  const bool shouldBeLive = activeInHierarchy_ && b.enabled_ && !dead_;
  if (shouldBeLive && !b.live_) {
    // Set before the callback, so a nested refresh from inside OnEnable finds the behaviour live
    // and does not enable it again.
    b.live_ = true;
    scene_->GoneLive(b);
    b.OnEnable();
  } else if (!shouldBeLive && b.live_) {
    b.live_ = false;
    scene_->GoneIdle(b);
    b.OnDisable();
  }
}

void SceneObject::RefreshActive() {
  if (dead_) return;
  const Transform* parentTransform = transform_.parent();
  // A root counts as having an active parent, so its own flag alone decides.
  const bool parentActive = !parentTransform || parentTransform->sceneObject().activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->NoteChange();
  // Callbacks may add behaviours or children, or flip this object again; indices survive the first,
  // and a flip has already brought everything below in line with itself.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    RefreshBehaviour(*behaviours_[i]);
  }
  for (std::size_t i = 0; i < transform_.childCount(); ++i) {
    if (activeInHierarchy_ != now) return;
    transform_.GetChild(i)->sceneObject().RefreshActive();
  }
}

void SceneObject::RunDestroyCallbacks() {
  // Set before any callback, so a behaviour added or enabled during the loop gets no Awake or
  // OnEnable.
  dead_ = true;
  activeInHierarchy_ = false;
  scene_->NoteChange();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    if (b.live_) {
      b.live_ = false;
      scene_->GoneIdle(b);
      b.OnDisable();
    }
    // A behaviour that never awoke gets no OnDestroy.
    if (b.awoken_ && !b.destroyed_) {
      b.destroyed_ = true;
      b.OnDestroy();
    }
  }
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
  const Transform* child = transform_.GetChild(index);
  return child ? &child->sceneObject() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const Transform* found = transform_.Find(path);
  return found ? &found->sceneObject() : nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (const Transform* child : transform_.children()) {
    if (child->sceneObject().name_ == name) return &child->sceneObject();
    if (SceneObject* found = child->sceneObject().FindDescendant(name)) return found;
  }
  return nullptr;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) { return scene_->Reparent(*this, parent, keepWorld); }

}  // namespace engine
