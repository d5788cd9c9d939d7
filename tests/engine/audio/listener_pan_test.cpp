/*
 * Checks how ListenerPan::Compute places a sound around the listener. Angles are whole degrees on
 * the ground plane: 0 ahead, 90 right, 180 behind, 270 left. Distance stays 0 close by, then grows
 * up to kFarthest. Both are worked out after height has been dropped from the offset and from the
 * view direction.
 */
#include "engine/audio/listener_pan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(ListenerPanTest, AngleAndDistanceAroundTheListener) {
  struct Case {
    const char* what;
    glm::vec3 listener;
    glm::vec3 forward;
    glm::vec3 source;
    int angle;
    int distance;
  };
  const glm::vec3 origin(0.f);
  const glm::vec3 ahead(0.f, 0.f, 1.f);
  // In the tilted case the offset (4, -10, 0) flattens to +x and the view to +z, which gives 90.
  // Looking straight down leaves no ground direction at all, hence the +z fallback.
  const std::vector<Case> cases = {
      {"at the listener", origin, ahead, origin, 0, 0},
      {"ahead, near", origin, ahead, {0, 0, 3}, 0, 0},
      {"right (+x looking along +z)", origin, ahead, {4, 0, 0}, 90, 0},
      {"left", origin, ahead, {-4, 0, 0}, 270, 0},
      {"behind", origin, ahead, {0, 0, -4}, 180, 0},
      {"ahead-right diagonal", origin, ahead, {3, 0, 3}, 45, 0},
      {"height does not count", origin, ahead, {0, 50, 2}, 0, 0},
      {"half way to far", origin, ahead, {0, 0, 18}, 0, 90},
      {"beyond far stays at the floor", origin, ahead, {0, 0, 500}, 0, ListenerPan::kFarthest},
      {"turned listener: +x is now ahead", origin, {1, 0, 0}, {4, 0, 0}, 0, 0},
      {"tilted camera counts on the ground", {0, 10, -12}, {0, -0.8f, 0.6f}, {4, 0, -12}, 90, 0},
      {"straight down falls back to +z", origin, {0, -1, 0}, {-4, 0, 0}, 270, 0},
  };
  for (const Case& c : cases) {
    const PanPosition pan = ListenerPan::Compute(c.listener, c.forward, c.source);
    EXPECT_EQ(pan.angle, c.angle) << c.what;
    EXPECT_EQ(pan.distance, c.distance) << c.what;
  }
}

// A NaN coordinate must not reach the conversion to whole numbers, so the sound plays centred and
// near instead.
TEST(ListenerPanTest, NonFinitePositionsAreCentred) {
  const float nan = std::nanf("");
  const PanPosition pan = ListenerPan::Compute(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(nan, 0, 1));
  EXPECT_EQ(pan.angle, 0);
  EXPECT_EQ(pan.distance, 0);
}

}  // namespace
}  // namespace engine
