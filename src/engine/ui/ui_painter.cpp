#include "engine/ui/ui_painter.h"

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"

namespace engine {

namespace {

struct Paint {
  DrawList& list;
  const UiWorldFrame* world;  // null on a screen-space canvas

  void Visit(SceneObject& object, const ResolvedRect& parent, float alpha, bool root) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    UiParts scratch;
    const UiParts& parts = UiParts::Of(object, rect, scratch);
    if (!root && parts.canvas && parts.canvas->enabled()) return;  // drawn on its own
    const ResolvedRect resolved = !rect ? parent : root ? rect->Resolve() : rect->ResolveIn(parent);
    if (parts.group && parts.group->enabled()) alpha *= parts.group->alpha;
    if (alpha <= 0.f) return;  // a faded-out panel costs nothing to draw
    // On a world canvas the mapping stays in canvas pixels; the frame puts them in the world.
    const ScreenRect placed = resolved.screenRect();
    for (Graphic* g : parts.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      if (world) {
        g->DrawWorld(list, placed, *world, alpha);
      } else {
        g->Draw(list, placed, alpha);
      }
    }
    const bool clip = !world && parts.mask && parts.mask->enabled();
    if (clip) list.PushClipRect(placed);
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), resolved, alpha, false);
    if (clip) list.PopClipRect();
  }
};

}  // namespace

void UiPainter::Draw(DrawList& list, const Camera* camera) {
  UiLayout::Run();
  static std::vector<Canvas*> canvases;
  Canvas::Sorted(canvases);
  const ResolvedRect screen{{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}};
  for (Canvas* canvas : canvases) {
    SceneObject& root = canvas->sceneObject();
    if (!canvas->worldSpace()) {
      Paint paint{list, nullptr};
      paint.Visit(root, screen, 1.f, true);
      continue;
    }
    const Transform& t = root.transform();
    const float unit = canvas->worldUnitsPerPixel * t.lossyScale().x;
    const glm::vec3 right = camera ? camera->right() : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 up = camera ? camera->up() : glm::vec3(0.f, 1.f, 0.f);
    const UiWorldFrame frame{t.position(), right * unit, -up * unit, unit};
    Paint paint{list, &frame};
    paint.Visit(root, screen, 1.f, true);
  }
}

}  // namespace engine
