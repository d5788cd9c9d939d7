// What the game draws with: one frame of draw data through a camera, and text measuring for layout.
// The SDL backend draws pixels; the null renderer runs the same CPU pass headless and keeps the counts.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_geometry.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Clears, draws the world depth-sorted through the camera, then the screen part in order.
  virtual void Draw(const DrawList& list, const Camera& camera) = 0;
  // Width and height in logical pixels of a label (tags stripped) at a font size; one line per '\n'.
  virtual glm::vec2 MeasureText(std::string_view text, int fontSize, bool bold) = 0;
  // Counts of the last Draw.
  virtual const FrameStats& LastFrameStats() const = 0;
};

}  // namespace engine
