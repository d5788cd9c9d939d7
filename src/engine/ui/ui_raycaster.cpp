/*
 * Hit-tests by walking each screen-space canvas parent first, in the sorted canvas order,
 * resolving rectangles from the parent's on the way down. Hits therefore gather in drawing order,
 * bottom first, and are reversed at the end so that the front entry is the top-most.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_screen.h"

namespace engine {

namespace {

struct Walk {
  glm::vec2 point;
  std::vector<SceneObject*>& hits;

  void Visit(SceneObject& object, const ResolvedRect& parent, bool root) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    UiParts scratch;
    const UiParts& parts = UiParts::Of(object, rect, scratch);
    // The canvas loop visits an enabled nested canvas as a root; descending here too would report
    // its objects twice.
    if (!root && parts.canvas && parts.canvas->enabled()) return;  // walked on its own
    const ResolvedRect resolved = !rect ? parent : root ? rect->Resolve() : rect->ResolveIn(parent);
    if (parts.group && parts.group->enabled() && !parts.group->blocksRaycasts) return;
    const ScreenRect screen = resolved.screenRect();
    const bool inside = RectTransform::Contains(screen, point);
    // Only a mask cuts off the subtree when the point is outside; otherwise children are still
    // visited, since they may stick out of their parent.
    if (parts.mask && parts.mask->enabled() && !inside) return;
    // An object is listed once, however many of its graphics qualify.
    if (inside && std::any_of(parts.graphics.begin(), parts.graphics.end(),
                              [](const Graphic* g) { return g->raycastTarget && g->isActiveAndEnabled(); })) {
      hits.push_back(&object);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), resolved, false);
  }
};

}  // namespace

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<SceneObject*>& out) {
  out.clear();
  static std::vector<Canvas*> canvases;
  Canvas::Sorted(canvases);
  Walk walk{screenPoint, out};
  const ResolvedRect screen{{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}};
  for (Canvas* canvas : canvases) {
    if (canvas->worldSpace()) continue;
    walk.Visit(canvas->sceneObject(), screen, true);
  }
  // A parent A with children B and C is gathered as A, B, C and returned as C, B, A.
  std::reverse(out.begin(), out.end());
}

SceneObject* UiRaycaster::RaycastTop(glm::vec2 screenPoint) {
  static std::vector<SceneObject*> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
