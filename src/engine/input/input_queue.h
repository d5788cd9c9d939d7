// Pointer events waiting for the next frame, in the order they happened, and the pointer's state after
// the last one pushed. A backend pushes between frames; the interface's event system drains.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/pointer_event.h"

namespace engine {

class InputQueue {
 public:
  void Push(const PointerEvent& event);
  // Everything queued, oldest first; the queue is empty afterwards.
  std::vector<PointerEvent> Drain();
  bool empty() const { return events_.empty(); }
  std::size_t size() const { return events_.size(); }
  void Clear() { events_.clear(); }

  bool pointerDown() const { return down_; }
  glm::vec2 pointerPosition() const { return position_; }

 private:
  std::vector<PointerEvent> events_;
  bool down_ = false;
  glm::vec2 position_{0.f};
};

}  // namespace engine
