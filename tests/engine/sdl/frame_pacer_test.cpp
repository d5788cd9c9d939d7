/*
 * Checks, case by case, the frame rate chosen from the cap, whether a frame was shown and whether
 * the game rests.
 */
#include "engine/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(FramePacerTest, TheSlotFollowsTheCapVsyncAndRest) {
  struct Case {
    const char* what;
    int cap;
    bool shown, resting;
    int rate;
  };
  // A cap of 0 means vsync, and a rate of 0 means no wait is added. Resting takes the lower of the
  // cap and 20.
  const Case cases[] = {
      {"capped at 60, drawn", 60, true, false, 60},
      {"capped at 60, not drawn", 60, false, false, 60},
      {"capped at 30", 30, true, false, 30},
      {"vsync: the present waited", 0, true, false, 0},
      {"vsync, nothing presented: waits as the display would", 0, false, false, 60},
      {"resting at a cap of 60", 60, false, true, 20},
      {"resting at a cap of 30", 30, false, true, 20},
      {"resting under vsync", 0, false, true, 20},
      {"a cap below the resting rate stays", 10, false, true, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(FramePacer::SlotRate(c.cap, c.shown, c.resting), c.rate) << c.what;
}

}  // namespace
}  // namespace engine::sdl
