#include "engine/ui/ui_layout.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

LayoutGroup* EnabledGroup(const SceneObject& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return nullptr;  // a layout group places rectangles; it needs one of its own
  LayoutGroup* group = rect->parts().layout;
  return group && group->enabled() ? group : nullptr;
}

void FitBottomUp(const SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.childCount(); ++i) FitBottomUp(*object.GetChild(i));
  if (LayoutGroup* group = EnabledGroup(object)) group->Fit();
}

void ArrangeTopDown(const SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  if (LayoutGroup* group = EnabledGroup(object)) group->Arrange();
  for (std::size_t i = 0; i < object.childCount(); ++i) ArrangeTopDown(*object.GetChild(i));
}

}  // namespace

void UiLayout::Run() {
  static std::vector<Canvas*> canvases;  // reused: the pass runs twice a frame
  Canvas::Sorted(canvases);
  for (const Canvas* canvas : canvases) {
    // A canvas inside another is walked with its outer one too; laying it out twice changes nothing.
    FitBottomUp(canvas->sceneObject());
    ArrangeTopDown(canvas->sceneObject());
  }
}

}  // namespace engine
