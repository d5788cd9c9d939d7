/*
 * Queues pointer events and hands each batch over by swapping with an empty vector, so nothing is
 * copied; the last position and pressed state survive a drain.
 */
#include "engine/input/input_queue.h"

#include <utility>

namespace engine {

void InputQueue::Push(const PointerEvent& event) {
  events_.push_back(event);
  position_ = event.position;
  if (event.phase == PointerPhase::Down) down_ = true;
  if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) down_ = false;
}

std::vector<PointerEvent> InputQueue::Drain() {
  std::vector<PointerEvent> drained;
  drained.swap(events_);
  return drained;
}

std::vector<KeyEvent> InputQueue::DrainKeys() {
  std::vector<KeyEvent> drained;
  drained.swap(keys_);
  return drained;
}

}  // namespace engine
