// Standing a camera so that points fill a screen area: inside it, touching the tighter axis's edges,
// centred along the other, and the cases with nothing sensible to fit.
#include "engine/render/camera_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

// Bits 0, 1 and 2 of i pick the high or low x, y and z, so i = 5 gives (high.x, low.y, high.z).
// When low.y equals high.y, as for the flat square below, the corners come in coinciding pairs.
std::vector<glm::vec3> Box(glm::vec3 low, glm::vec3 high) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i) {
    corners.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
  }
  return corners;
}

// Each case asks for a position, moves the camera there and projects the same points again, so the
// result is judged by WorldToScreen alone.
TEST(CameraFitTest, PointsFillTheAreaAlongOneAxisAndAreCentredAlongTheOther) {
  struct Case {
    std::string what;
    float pitch;  // degrees down
    float yaw;
    glm::vec2 viewport;
    ScreenRect area;
    std::vector<glm::vec3> points;
  };
  const std::vector<glm::vec3> field = Box({-4.5f, 0.f, -8.f}, {4.5f, 2.f, 8.f});
  const std::vector<Case> cases{
      {"a portrait field on the whole screen", 56.f, 0.f, {540, 960}, {0, 0, 540, 960}, field},
      {"a band between a top bar and a bottom panel", 56.f, 0.f, {540, 960}, {12, 180, 516, 480}, field},
      {"a short band on a wide screen", 56.f, 0.f, {540, 720}, {12, 160, 516, 250}, field},
      {"a tall band on a tall screen", 56.f, 0.f, {540, 1170}, {12, 180, 516, 690}, field},
      {"an area off to one side", 40.f, 0.f, {540, 960}, {300, 500, 200, 300}, field},
      {"a turned camera and a flat square",
       70.f,
       30.f,
       {540, 960},
       {0, 0, 540, 960},
       Box({-2.f, 0.f, -2.f}, {2.f, 0.f, 2.f})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera;
    camera.SetVerticalFov(40.f);
    camera.SetViewportSize(c.viewport);
    // Field of view, viewport and rotation must be set before Position is called: its answer is a
    // place to stand for exactly that setup.
    camera.SetRotation(glm::quat(glm::radians(glm::vec3(c.pitch, c.yaw, 0.f))));
    const std::optional<glm::vec3> position = CameraFit::Position(camera, c.points, c.area);
    ASSERT_TRUE(position.has_value());
    camera.SetPosition(*position);

    // The extents start inverted, so the first projected point replaces both.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : c.points) {
      const glm::vec3 s = camera.WorldToScreen(p);
      // Pixels alone cannot show that a point lies in front of the camera, so its depth is checked
      // as well.
      EXPECT_GT(s.z, camera.nearPlane());
      low = glm::min(low, glm::vec2(s));
      high = glm::max(high, glm::vec2(s));
    }
    const glm::vec2 areaLow(c.area.x, c.area.y), areaHigh(c.area.x + c.area.width, c.area.y + c.area.height);
    constexpr float px = 0.05f;
    EXPECT_GE(low.x, areaLow.x - px);
    EXPECT_GE(low.y, areaLow.y - px);
    EXPECT_LE(high.x, areaHigh.x + px);
    EXPECT_LE(high.y, areaHigh.y + px);
    const glm::vec2 roomLow = low - areaLow, roomHigh = areaHigh - high;
    // Testing one side is enough: the checks above already keep each margin from falling below
    // -px, so a margin under px is within 0.05 pixels of the edge.
    const bool widthTight = roomLow.x < px && roomHigh.x < px;
    const bool heightTight = roomLow.y < px && roomHigh.y < px;
    EXPECT_TRUE(widthTight || heightTight)
        << "room " << roomLow.x << ", " << roomHigh.x << " across and " << roomLow.y << ", " << roomHigh.y << " up";
    // Along the axis with room to spare, as much on each side.
    EXPECT_NEAR(roomLow.x, roomHigh.x, 0.1f);
    // The tolerance is twice px because the tight axis is compared too: margins of -0.05 and 0.05
    // both count as touching, yet differ by 0.1.
    EXPECT_NEAR(roomLow.y, roomHigh.y, 0.1f);
  }
}

// An empty point list, an area without width and one with negative height must each give an empty
// optional, not a position computed from meaningless extents.
TEST(CameraFitTest, NothingToFitGivesNoPosition) {
  Camera camera;
  camera.SetRotation(glm::quat(glm::radians(glm::vec3(56.f, 0.f, 0.f))));
  const std::vector<glm::vec3> field = Box({-4.5f, 0.f, -8.f}, {4.5f, 2.f, 8.f});
  EXPECT_FALSE(CameraFit::Position(camera, {}, {0, 0, 540, 960}));
  EXPECT_FALSE(CameraFit::Position(camera, field, {0, 0, 0, 960}));
  EXPECT_FALSE(CameraFit::Position(camera, field, {0, 0, 540, -5}));
  // One point cannot touch two edges from in front of the camera.
  const std::vector<glm::vec3> one{{1.f, 0.f, 2.f}};
  EXPECT_FALSE(CameraFit::Position(camera, one, {0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine
