// Owns a set of scene objects and runs their frame: Start and Update over the active ones, then, when
// the frame ends, the destruction asked for during it. Objects made during a frame get their first
// Start and Update in the next one; destruction is always deferred, so a pass never meets a freed object.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour_queue.h"
#include "engine/scene/scene_handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/visual_template.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  // Destroys every object, with OnDisable and OnDestroy, so behaviours can let go of what they hold.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // A new empty object (a root when parent is null). Active at once: behaviours added to it wake up.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds the template's node tree, with its behaviours and marker children, at a world position
  // (and, in the second form, a world rotation instead of the template's own).
  // Every behaviour of the tree gets Awake and OnEnable once the whole tree exists, so it can find
  // its markers. Behaviours the template names but the registry cannot make are left out, with a
  // warning naming the template, the node and the kind.
  SceneObject* Instantiate(const VisualTemplate& visual, glm::vec3 position, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const VisualTemplate& visual, glm::vec3 position, glm::quat rotation,
                           SceneObject* parent = nullptr);
  // Marks the object and its subtree; they are destroyed by EndFrame. Calling it again is harmless.
  void Destroy(SceneObject* object);

  // The frame's behaviour passes: every due Start, then every Update.
  void Update();
  // Carries out the frame's Destroy calls: OnDisable and OnDestroy once per behaviour, then the objects
  // are freed and every handle to them reads as absent. The app calls it last in the frame, after
  // anything else (tweens, timers) that may destroy objects.
  void EndFrame();

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // A root by name, or a '/'-separated path starting at a root.
  SceneObject* Find(std::string_view path) const;
  std::size_t objectCount() const { return objects_.size(); }
  // Update passes run so far.
  std::uint64_t updateCount() const { return updateCount_; }
  // When the shape of the scene last changed: an object made, moved, reordered, activated or
  // deactivated, or freed, a behaviour added, enabled or disabled. Read against changeClock(), which
  // every scene's changes move on, so a pass can keep what it found from the hierarchy until then.
  std::uint64_t lastChange() const { return lastChange_; }
  static std::uint64_t changeClock() { return changeClock_; }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Transform;

  void NoteChange() { lastChange_ = ++changeClock_; }

  SceneObject* MakeObject(std::string name, SceneObject* parent);  // linked but not yet activated
  SceneObject* BuildNode(const VisualTemplate& node, SceneObject* parent, const std::string& templateName,
                         const std::string& path);
  bool Reparent(SceneObject& child, SceneObject* parent, bool keepWorld);
  void MarkDestroying(SceneObject& object);
  void CollectDoomed(SceneObject& object);
  void FreeDoomed();
  // A behaviour began or stopped being live: it joins or leaves the passes it is due in.
  void GoneLive(Behaviour& behaviour);
  void GoneIdle(Behaviour& behaviour);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order, which is also update order
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> doomed_;                     // reused every frame
  std::vector<std::unique_ptr<SceneObject>> graveyard_;  // freed outside the list they came from
  std::uint64_t updateCount_ = 0;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t lastChange_ = 0;
  static inline std::uint64_t changeClock_ = 0;
  // The passes walk only these rather than every object: the live behaviours not yet started, and
  // the live ones with an Update of their own (or not yet known to have none).
  BehaviourQueue startQueue_;
  BehaviourQueue updateQueue_;
  bool updating_ = false;
  bool endingFrame_ = false;
  bool destroyRequested_ = false;
};

// Destroys through the object's own scene; null or absent objects are ignored.
void Destroy(SceneObject* object);
void Destroy(const SceneHandle& handle);

}  // namespace engine
