/*
 * Checks that a queue returns events in push order, is empty after draining, and updates the
 * pointer's state and position as events are pushed, before anything is drained.
 */
#include "engine/input/input_queue.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputQueue, KeepsOrderDrainsAndTracksThePointer) {
  InputQueue queue;
  EXPECT_FALSE(queue.pointerDown());
  queue.Push({PointerPhase::Down, {10.f, 20.f}});
  queue.Push({PointerPhase::Move, {15.f, 25.f}});
  EXPECT_TRUE(queue.pointerDown());
  queue.Push({PointerPhase::Up, {16.f, 26.f}});
  EXPECT_FALSE(queue.pointerDown());
  EXPECT_EQ(queue.pointerPosition(), glm::vec2(16.f, 26.f));
  const auto events = queue.Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_TRUE(queue.empty());
  // Cancel has to release the pointer just as Up does, or it would stay down after an interrupted
  // press.
  queue.Push({PointerPhase::Down, {0.f, 0.f}});
  queue.Push({PointerPhase::Cancel, {0.f, 0.f}});
  EXPECT_FALSE(queue.pointerDown());
}

}  // namespace
}  // namespace engine
