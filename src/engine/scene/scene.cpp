#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/behaviour_registry.h"

namespace engine {

namespace {

// OnDestroy may destroy further objects, which are taken in the same frame; past this many rounds
// something destroys and creates forever, and the rest waits for the next frame.
constexpr int kMaxDestroyRounds = 32;

// Clears a flag when a pass ends, however it ends.
struct FlagScope {
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  bool& flag;
};

bool Skipped(const SceneObject& o) { return !o.activeInHierarchy() || o.IsDestroying(); }

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) { NoteChange(); }

Scene::~Scene() {
  // Behaviours may make objects in OnDestroy; a few rounds take those too.
  for (int round = 0; round < 4 && !objects_.empty(); ++round) {
    for (auto& object : objects_) MarkDestroying(*object);
    EndFrame();
  }
  // Whatever is still left is freed without callbacks; parents and children go together.
  for (auto& object : objects_) graveyard_.push_back(std::move(object));
  objects_.clear();
  roots_.clear();
  graveyard_.clear();
}

SceneObject* Scene::MakeObject(std::string name, SceneObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::Warning("Scene '{0}': '{1}' cannot be made under '{2}' of scene '{3}'; made as a root instead", name_, name,
                 parent->name(), parent->scene().name());
    parent = nullptr;
  } else if (parent && parent->dead_) {
    Log::Warning("Scene '{0}': '{1}' cannot be made under '{2}', which is being destroyed; made as a root instead",
                 name_, name, parent->name());
    parent = nullptr;
  }
  objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  SceneObject* object = objects_.back().get();
  object->serial_ = ++lastSerial_;
  object->transform_.Link(parent ? &parent->transform_ : nullptr);
  if (!parent) roots_.push_back(object);
  // Children go with their parent.
  if (parent && parent->destroying_) MarkDestroying(*object);
  return object;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* object = MakeObject(std::move(name), parent);
  object->RefreshActive();
  return object;
}

SceneObject* Scene::Instantiate(const VisualTemplate& visual, glm::vec3 position, SceneObject* parent) {
  // Build the whole tree before any behaviour wakes: nothing is active until RefreshActive below.
  SceneObject* root = BuildNode(visual, parent, visual.name, visual.name);
  root->transform_.SetPosition(position);
  root->RefreshActive();
  return root;
}

SceneObject* Scene::Instantiate(const VisualTemplate& visual, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
  SceneObject* root = BuildNode(visual, parent, visual.name, visual.name);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  root->RefreshActive();
  return root;
}

SceneObject* Scene::BuildNode(const VisualTemplate& node, SceneObject* parent, const std::string& templateName,
                              const std::string& path) {
  SceneObject* object = MakeObject(node.name, parent);
  Transform& t = object->transform_;
  t.SetLocalPosition(node.position);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  object->activeSelf_ = node.active;
  for (const TemplateBehaviour& entry : node.behaviours) {
    std::unique_ptr<Behaviour> behaviour;
    if (entry.factory) {
      behaviour = entry.factory();
    } else if (entry.kind.empty()) {
      Log::Warning("Instantiate '{0}': node '{1}' has a behaviour entry with neither a kind nor a factory; skipped",
                   templateName, path);
      continue;
    } else if (!BehaviourRegistry::IsRegistered(entry.kind)) {
      Log::Warning("Instantiate '{0}': node '{1}' names behaviour kind '{2}', which is not registered; skipped",
                   templateName, path, entry.kind);
      continue;
    } else {
      behaviour = BehaviourRegistry::Create(entry.kind, entry.params);
    }
    if (!behaviour) {
      Log::Warning("Instantiate '{0}': node '{1}': behaviour '{2}' could not be made from its parameters; skipped",
                   templateName, path, entry.kind.empty() ? std::string("(factory)") : entry.kind);
      continue;
    }
    object->AddBehaviour(std::move(behaviour));
  }
  for (const VisualTemplate& child : node.children) BuildNode(child, object, templateName, path + "/" + child.name);
  return object;
}

bool Scene::Reparent(SceneObject& child, SceneObject* parent, bool keepWorld) {
  if (child.transform_.parent() == (parent ? &parent->transform_ : nullptr)) return true;
  if (child.dead_) {
    Log::Warning("SetParent: '{0}' has been destroyed", child.name());
    return false;
  }
  if (parent && &parent->scene() != this) {
    Log::Warning("SetParent: '{0}' is in scene '{1}' and '{2}' in scene '{3}'; objects stay in their scene",
                 child.name(), name_, parent->name(), parent->scene().name());
    return false;
  }
  if (parent && parent->transform_.IsChildOf(child.transform_)) {
    Log::Warning("SetParent: '{0}' cannot go under '{1}', which is itself or inside its own subtree", child.name(),
                 parent->name());
    return false;
  }
  if (parent && parent->dead_) {
    Log::Warning("SetParent: '{0}' cannot go under '{1}', which has been destroyed", child.name(), parent->name());
    return false;
  }
  Transform& t = child.transform_;
  const glm::vec3 worldPosition = t.position();
  const glm::quat worldRotation = t.rotation();
  const glm::vec3 worldScale = t.lossyScale();

  if (t.parent()) {
    t.Unlink();
  } else {
    std::erase(roots_, &child);
  }
  t.Link(parent ? &parent->transform_ : nullptr);
  if (!parent) roots_.push_back(&child);

  if (keepWorld) {
    t.SetPosition(worldPosition);
    t.SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.f);
    glm::vec3 local = t.localScale();
    for (int axis = 0; axis < 3; ++axis) {
      if (parentScale[axis] != 0.f) local[axis] = worldScale[axis] / parentScale[axis];
    }
    t.SetLocalScale(local);
  }
  if (parent && parent->destroying_) MarkDestroying(child);
  child.RefreshActive();
  return true;
}

void Scene::MarkDestroying(SceneObject& object) {
  if (object.destroying_ || object.dead_) return;
  object.destroying_ = true;
  destroyRequested_ = true;
  for (Transform* child : object.transform_.children()) MarkDestroying(child->sceneObject());
}

void Scene::Destroy(SceneObject* object) {
  if (!object) return;
  if (&object->scene() != this) {
    object->scene().Destroy(object);
    return;
  }
  MarkDestroying(*object);
}

void Scene::Update() {
  if (updating_ || endingFrame_) {
    Log::Warning("Scene '{0}': Update called from inside its own frame; ignored", name_);
    return;
  }
  FlagScope scope(updating_);
  const std::uint64_t frame = ++updateCount_;
  // Behaviours added during the passes carry this frame's number and wait for the next one; so do
  // those on objects made during them.
  if (!startQueue_.empty()) {
    startQueue_.Walk([&](Behaviour& b) {
      if (Skipped(*b.object_) || !b.live_ || b.started_ || b.bornFrame_ >= frame) return;
      b.started_ = true;
      startQueue_.Drop(b);
      b.Start();
    });
  }
  updateQueue_.Walk([&](Behaviour& b) {
    if (Skipped(*b.object_) || !b.live_ || !b.started_ || b.bornFrame_ >= frame) return;
    b.Update();
    if (b.inheritsUpdate_) updateQueue_.Drop(b);
  });
}

void Scene::GoneLive(Behaviour& b) {
  if (!b.started_) startQueue_.Add(b);
  if (!b.inheritsUpdate_) updateQueue_.Add(b);
}

void Scene::GoneIdle(Behaviour& b) {
  startQueue_.Drop(b);
  updateQueue_.Drop(b);
}

void Scene::CollectDoomed(SceneObject& object) {
  if (object.queued_) return;
  object.queued_ = true;
  object.destroying_ = true;
  doomed_.push_back(&object);
  for (Transform* child : object.transform_.children()) CollectDoomed(child->sceneObject());
}

void Scene::EndFrame() {
  if (updating_ || endingFrame_) {
    Log::Warning("Scene '{0}': EndFrame called from inside its own frame; ignored", name_);
    return;
  }
  if (!destroyRequested_) return;
  FlagScope scope(endingFrame_);
  destroyRequested_ = false;
  doomed_.clear();
  std::size_t called = 0;
  for (int round = 0;; ++round) {
    // Scan rather than keep a list: a marked object may have been moved out from under its marked
    // parent since, and must still go.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& o = *objects_[i];
      if (o.destroying_ && !o.queued_) CollectDoomed(o);
    }
    if (called == doomed_.size()) break;
    if (round == kMaxDestroyRounds) {
      Log::Error("Scene '{0}': OnDestroy keeps destroying objects after {1} rounds; {2} left for the next frame", name_,
                 kMaxDestroyRounds, doomed_.size() - called);
      // Give them back to the next frame as roots, so no child is left under a freed parent.
      for (std::size_t i = called; i < doomed_.size(); ++i) doomed_[i]->queued_ = false;
      for (std::size_t i = called; i < doomed_.size(); ++i) {
        SceneObject& o = *doomed_[i];
        SceneObject* parent = o.parent();
        if (parent && parent->queued_) {
          o.transform_.Unlink();
          o.transform_.Link(nullptr);
          roots_.push_back(&o);
        }
      }
      doomed_.resize(called);
      destroyRequested_ = true;
      break;
    }
    // Callbacks may make objects (appended to objects_, not to doomed_) and destroy others.
    for (const std::size_t end = doomed_.size(); called < end; ++called) doomed_[called]->RunDestroyCallbacks();
  }
  FreeDoomed();
}

void Scene::FreeDoomed() {
  NoteChange();
  for (SceneObject* o : doomed_) {
    SceneObject* parent = o->parent();
    if (parent && !parent->queued_) o->transform_.Unlink();
  }
  std::erase_if(roots_, [](const SceneObject* o) { return o->queued_; });
  for (auto& object : objects_) {
    if (object->queued_) graveyard_.push_back(std::move(object));
  }
  std::erase(objects_, nullptr);
  doomed_.clear();
  // Behaviour destructors run here, with the scene's lists already consistent.
  graveyard_.clear();
}

SceneObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Destroy(SceneObject* object) {
  if (object) object->scene().Destroy(object);
}

void Destroy(const SceneHandle& handle) { Destroy(handle.Get()); }

}  // namespace engine
