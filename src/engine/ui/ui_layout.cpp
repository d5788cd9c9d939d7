#include "engine/ui/ui_layout.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_set_stamp.h"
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

struct Step {
  LayoutGroup* group;
  bool fit;  // else arrange
  bool operator==(const Step&) const = default;
};

// Children before parents.
void CollectFits(const SceneObject& object, std::vector<Step>& out) {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectFits(*object.GetChild(i), out);
  if (LayoutGroup* group = EnabledGroup(object)) out.push_back({group, true});
}

// Parents before children.
void CollectArranges(const SceneObject& object, std::vector<Step>& out) {
  if (!object.activeInHierarchy()) return;
  if (LayoutGroup* group = EnabledGroup(object)) out.push_back({group, false});
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectArranges(*object.GetChild(i), out);
}

// Every fit and arrangement of the pass in the order it makes them, found from the canvases. Fitting
// and arranging only move and size rectangles, never what the walk looks at, so finding them all
// first and then running them does what walking and running together does.
void Collect(const std::vector<Canvas*>& canvases, std::vector<Step>& out) {
  out.clear();
  for (const Canvas* canvas : canvases) {
    // A canvas inside another is walked with its outer one too; laying it out twice changes nothing.
    CollectFits(canvas->sceneObject(), out);
    CollectArranges(canvas->sceneObject(), out);
  }
}

// The steps last found, kept while no scene of those canvases changes shape: walking the hierarchy
// for the few groups in it cost more than the layout itself, and the pass runs every frame.
struct Plan {
  CanvasSetStamp stamp;
  std::vector<Step> steps;
};

}  // namespace

void UiLayout::Run() {
  static std::vector<Canvas*> canvases;  // reused: the pass runs up to twice a frame
  static Plan plan;
  Canvas::Sorted(canvases);
  if (!plan.stamp.Current(canvases)) {
    Collect(canvases, plan.steps);
    plan.stamp.Found(canvases);
  }
#ifndef NDEBUG
  // A change the scenes do not note would leave the plan stale; debug builds check every pass.
  static std::vector<Step> fresh;
  Collect(canvases, fresh);
  assert(fresh == plan.steps && "a scene change that moves the layout was not noted");
#endif
  for (const Step& step : plan.steps) {
    if (step.fit) {
      step.group->Fit();
    } else {
      step.group->Arrange();
    }
  }
}

}  // namespace engine
