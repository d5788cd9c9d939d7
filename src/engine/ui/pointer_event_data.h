// What a pointer handler is told: where the pointer is and how it moved, which element took the press
// and which the drag, and when it happened on both clocks (game time for game widgets that pulse,
// real time for anything that must not stop with the time scale).
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene_handle.h"

namespace engine {

struct PointerEventData {
  glm::vec2 position{0.f};       // logical screen pixels, y down
  glm::vec2 delta{0.f};          // since the previous pointer event
  glm::vec2 pressPosition{0.f};  // where the current press began
  SceneHandle pointerEnter;      // the element under the pointer that took enter and exit
  SceneHandle pointerPress;      // the element that took the press (empty once a drag took it over)
  SceneHandle rawPointerPress;   // the top-most element under the press, handler or not
  SceneHandle pointerDrag;       // the element that takes drags of this press
  SceneHandle pointerClick;      // the element that will take the click
  bool dragging = false;         // a drag began and has not ended
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // a potential-drag handler may turn it off (sliders follow at once)
  PointerSource source = PointerSource::Mouse;
  double realTime = 0.0;       // of this event, from the backend
  double gameTime = 0.0;       // engine::Time when it was processed
  double pressGameTime = 0.0;  // of the press
  glm::vec2 scrollDelta{0.f};  // of a wheel turn: notches, x to the right, y away from the player
};

}  // namespace engine
