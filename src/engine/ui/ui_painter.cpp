#include "engine/ui/ui_painter.h"

#include <cassert>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_set_stamp.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"

namespace engine {

namespace {

// An element the painter visits, in hierarchy order: the active ones under a canvas, down to any
// enabled canvas below it (drawn on its own).
struct Node {
  SceneObject* object;
  const RectTransform* rect;  // null: it takes its parent's rectangle
  const UiParts* parts;
  std::ptrdiff_t parent;  // index of the parent's node; -1 for the canvas
  std::size_t end;        // one past the last node of its subtree
};

struct Tree {
  std::vector<Node> nodes;
  std::deque<UiParts> loose;  // the parts of objects without a RectTransform, which keeps no parts

  void Clear() {
    nodes.clear();
    loose.clear();
  }
  void Collect(SceneObject& object, std::ptrdiff_t parent) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const UiParts* parts = rect ? &rect->parts() : nullptr;
    if (!parts) {
      loose.emplace_back().Scan(object);
      parts = &loose.back();
    }
    if (parent >= 0 && parts->canvas && parts->canvas->enabled()) return;  // drawn on its own
    const std::size_t at = nodes.size();
    nodes.push_back({&object, rect, parts, parent, 0});
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), static_cast<std::ptrdiff_t>(at));
    nodes[at].end = nodes.size();
  }
};

// The elements to visit under every canvas, kept while no scene of those canvases changes shape:
// finding them cost as much as drawing them. What may change every frame (rectangles, alphas, which
// graphics are enabled) is read again each time.
struct Plan {
  CanvasSetStamp stamp;
  std::vector<std::size_t> starts;  // each canvas's first node, then the end
  Tree tree;

  static void Find(const std::vector<Canvas*>& canvases, Tree& tree, std::vector<std::size_t>& starts) {
    tree.Clear();
    starts.clear();
    for (Canvas* canvas : canvases) {
      starts.push_back(tree.nodes.size());
      tree.Collect(canvas->sceneObject(), -1);
    }
    starts.push_back(tree.nodes.size());
  }
};

struct Paint {
  DrawList& list;
  const UiWorldFrame* world;  // null on a screen-space canvas
  std::vector<ResolvedRect>& resolved;
  std::vector<float>& alphas;
  std::vector<std::size_t>& clipEnds;  // where each open clip rectangle's subtree ends

  // The nodes of one canvas, [first, last): each element's rectangle inside its parent's, its alpha
  // under the groups above, its graphics, and a mask's clip around its subtree.
  void Run(const std::vector<Node>& nodes, std::size_t first, std::size_t last, const ResolvedRect& screen) {
    clipEnds.clear();
    for (std::size_t i = first; i < last;) {
      while (!clipEnds.empty() && clipEnds.back() <= i) {
        list.PopClipRect();
        clipEnds.pop_back();
      }
      const Node& node = nodes[i];
      const bool root = node.parent < 0;
      const ResolvedRect& parent = root ? screen : resolved[static_cast<std::size_t>(node.parent)];
      float alpha = root ? 1.f : alphas[static_cast<std::size_t>(node.parent)];
      const UiParts& parts = *node.parts;
      resolved[i] = !node.rect ? parent : root ? node.rect->Resolve() : node.rect->ResolveIn(parent);
      if (parts.group && parts.group->enabled()) alpha *= parts.group->alpha;
      alphas[i] = alpha;
      if (alpha <= 0.f) {  // a faded-out panel costs nothing to draw
        i = node.end;
        continue;
      }
      // On a world canvas the mapping stays in canvas pixels; the frame puts them in the world.
      const ScreenRect placed = resolved[i].screenRect();
      for (Graphic* g : parts.graphics) {
        if (!g->isActiveAndEnabled()) continue;
        if (world) {
          g->DrawWorld(list, placed, *world, alpha);
        } else {
          g->Draw(list, placed, alpha);
        }
      }
      if (!world && parts.mask && parts.mask->enabled()) {
        list.PushClipRect(placed);
        clipEnds.push_back(node.end);
      }
      ++i;
    }
    for (; !clipEnds.empty(); clipEnds.pop_back()) list.PopClipRect();
  }
};

}  // namespace

void UiPainter::Draw(DrawList& list, const Camera* camera) {
  UiLayout::Run();
  static std::vector<Canvas*> canvases;
  static Plan plan;
  static std::vector<ResolvedRect> resolved;
  static std::vector<float> alphas;
  static std::vector<std::size_t> clipEnds;
  Canvas::Sorted(canvases);
  if (!plan.stamp.Current(canvases)) {
    Plan::Find(canvases, plan.tree, plan.starts);
    plan.stamp.Found(canvases);
  }
#ifndef NDEBUG
  // A change the scenes do not note would leave the plan stale; debug builds check every frame.
  static Tree fresh;
  static std::vector<std::size_t> freshStarts;
  Plan::Find(canvases, fresh, freshStarts);
  assert(fresh.nodes.size() == plan.tree.nodes.size() && freshStarts == plan.starts &&
         "a scene change that moves the painting was not noted");
  for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
    const Node& a = fresh.nodes[i];
    const Node& b = plan.tree.nodes[i];
    assert(a.object == b.object && a.rect == b.rect && a.parent == b.parent && a.end == b.end &&
           (a.rect ? a.parts == b.parts : a.parts->graphics == b.parts->graphics) &&
           "a scene change that moves the painting was not noted");
  }
  const std::uint64_t clockBefore = Scene::changeClock();
#endif
  const std::vector<Node>& nodes = plan.tree.nodes;
  resolved.resize(nodes.size());
  alphas.resize(nodes.size());
  const ResolvedRect screen{{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}};
  for (std::size_t c = 0; c < canvases.size(); ++c) {
    const std::size_t first = plan.starts[c], last = plan.starts[c + 1];
    if (!canvases[c]->worldSpace()) {
      Paint{list, nullptr, resolved, alphas, clipEnds}.Run(nodes, first, last, screen);
      continue;
    }
    const Transform& t = canvases[c]->sceneObject().transform();
    const float unit = canvases[c]->worldUnitsPerPixel * t.lossyScale().x;
    const glm::vec3 right = camera ? camera->right() : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 up = camera ? camera->up() : glm::vec3(0.f, 1.f, 0.f);
    const UiWorldFrame frame{t.position(), right * unit, -up * unit, unit};
    Paint{list, &frame, resolved, alphas, clipEnds}.Run(nodes, first, last, screen);
  }
#ifndef NDEBUG
  assert(Scene::changeClock() == clockBefore && "drawing changed the hierarchy it was drawing");
#endif
}

}  // namespace engine
