// Finds the interface elements under a screen point: raycast-target graphics of active objects on
// enabled screen-space canvases, outside subtrees whose canvas group does not block raycasts and inside
// every mask above them. The top-most is on the highest canvas and, within it, last in hierarchy order
// — the one drawn last.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class SceneObject;

class UiRaycaster {
 public:
  // Objects with a hit graphic, top-most first. Reuses `out`.
  static void RaycastAll(glm::vec2 screenPoint, std::vector<SceneObject*>& out);
  static SceneObject* RaycastTop(glm::vec2 screenPoint);
};

}  // namespace engine
