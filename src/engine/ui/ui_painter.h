// Turns the enabled canvases into draw data, lower sort orders first and each canvas in hierarchy
// order: screen-space canvases into the screen part of the draw list (clipped by masks), world-space
// ones into camera-facing quads and texts at their place in the world. Runs the layout pass first.
#pragma once

namespace engine {

class Camera;
class DrawList;

class UiPainter {
 public:
  // The camera orients world-space canvases; without one they face −z with y up.
  static void Draw(DrawList& list, const Camera* camera);
};

}  // namespace engine
