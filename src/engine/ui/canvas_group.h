// Fades and switches off a whole subtree of the interface at once: alpha multiplies into every element
// below, and a group that is not interactable or does not block raycasts makes its whole subtree so
// (a child group cannot turn either back on). Hidden panels are usually alpha 0 and not blocking.
#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The combined effect of the enabled groups on an object and its ancestors.
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
