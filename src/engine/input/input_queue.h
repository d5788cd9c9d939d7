// Pointer and key events waiting for the next frame, each kind in the order it happened, and the
// pointer's state after the last one pushed. A backend pushes between frames; the interface drains.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/key_event.h"
#include "engine/input/pointer_event.h"

namespace engine {

class InputQueue {
 public:
  void Push(const PointerEvent& event);
  // Everything queued, oldest first; the queue is empty afterwards.
  std::vector<PointerEvent> Drain();
  void PushKey(const KeyEvent& event) { keys_.push_back(event); }
  // The keys pressed, oldest first; none are left afterwards.
  std::vector<KeyEvent> DrainKeys();
  // Neither pointer events nor keys are waiting.
  bool empty() const { return events_.empty() && keys_.empty(); }
  std::size_t size() const { return events_.size(); }
  void Clear() {
    events_.clear();
    keys_.clear();
  }

  bool pointerDown() const { return down_; }
  glm::vec2 pointerPosition() const { return position_; }

 private:
  std::vector<PointerEvent> events_;
  std::vector<KeyEvent> keys_;
  bool down_ = false;
  glm::vec2 position_{0.f};
};

}  // namespace engine
