/*
 * Walks from an object up through its parents and combines the enabled CanvasGroups it meets.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace engine {

namespace {

template <typename F>
void ForEachGroup(const SceneObject& object, F&& f) {
  // Starts at the object itself, so its own group counts too.
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) f(*g);
  }
}

}  // namespace

// Groups of 0.5 and 0.8 give 0.4; with no group the result is 1.
float CanvasGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool yes = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool yes = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
