/*
 * Checks the camera's two mappings, world to screen and screen to ray, against each other and
 * against known points, using one shared view of the field. The expected numbers rely on the
 * default viewport of 540 by 960, whose centre is (270, 480). A last group of calls passes values
 * the setters must ignore.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

namespace engine {
namespace {

// The battlefield camera: behind and above the near edge, looking down the field.
Camera BattleCamera() {
  // The position comes first because LookAt turns the camera from where it currently stands; here
  // the view direction is (0, -12, 13) before normalising.
  Camera camera;
  camera.SetPosition({0.f, 12.f, -14.f});
  camera.LookAt({0.f, 0.f, -1.f});
  return camera;
}

// Every point along a pixel's ray must project back to that pixel, whatever its distance. The unit
// direction makes GetPoint's argument a true world distance.
TEST(Camera, ScreenRayAndWorldToScreenAreInverse) {
  const Camera camera = BattleCamera();
  const std::vector<glm::vec2> points{{0, 0}, {270, 480}, {539, 959}, {100, 800}, {500, 30}};
  for (const glm::vec2 screen : points) {
    const Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    for (const float distance : {1.f, 10.f, 40.f}) {
      const glm::vec3 back = camera.WorldToScreen(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, screen.x, 1e-2f);
      EXPECT_NEAR(back.y, screen.y, 1e-2f);
      EXPECT_GT(back.z, 0.f);
    }
  }
}

TEST(Camera, ScreenUpIsWorldForwardAndScreenRightIsWorldRight) {
  const Camera camera = BattleCamera();
  const glm::vec3 near = camera.WorldToScreen({0.f, 0.f, -6.f});
  const glm::vec3 far = camera.WorldToScreen({0.f, 0.f, 6.f});
  const glm::vec3 right = camera.WorldToScreen({3.f, 0.f, -6.f});
  // Screen y grows downwards, so the farther point has the smaller y.
  EXPECT_LT(far.y, near.y);  // further away is higher on the screen
  EXPECT_GT(right.x, near.x);
  EXPECT_NEAR(near.x, 270.f, 1e-3f);
  EXPECT_LT(camera.WorldToScreen(camera.position() - camera.forward()).z, 0.f);  // behind
}

TEST(Camera, LookedAtPointIsTheScreenCentre) {
  const Camera camera = BattleCamera();
  const glm::vec3 centre = camera.WorldToScreen({0.f, 0.f, -1.f});
  EXPECT_NEAR(centre.x, 270.f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.f, 1e-3f);
}

TEST(Camera, RefusesUnusableSettings) {
  Camera camera;
  // Taken before the refused calls and compared exactly afterwards, since a refused setting must
  // leave no trace.
  const float focal = camera.focalPixels();
  camera.SetVerticalFov(0.f);
  camera.SetVerticalFov(180.f);
  camera.SetViewportSize({0.f, 960.f});
  camera.SetClipPlanes(1.f, 0.5f);
  EXPECT_EQ(camera.focalPixels(), focal);
  EXPECT_EQ(camera.nearPlane(), 0.1f);
  camera.LookAt(camera.position());  // nowhere to look: unchanged
  EXPECT_EQ(camera.forward(), glm::vec3(0.f, 0.f, 1.f));
  // The view direction is parallel to the world's vertical here, so an up vector along that axis
  // cannot fix the camera's roll.
  camera.LookAt({0.f, -5.f, 0.f});  // straight down still gives a usable rotation
  EXPECT_NEAR(camera.forward().y, -1.f, 1e-5f);
}

TEST(Camera, TapOnTheScreenFindsTheGroundPointUnderIt) {
  const Camera camera = BattleCamera();
  const glm::vec3 node{2.f, 0.f, 3.5f};
  const glm::vec3 screen = camera.WorldToScreen(node);
  const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  const auto hit = ray.HitPlaneY(0.f);
  ASSERT_TRUE(hit.has_value());
  const glm::vec3 point = ray.GetPoint(*hit);
  EXPECT_NEAR(point.x, node.x, 1e-3f);
  EXPECT_NEAR(point.y, 0.f, 1e-4f);
  EXPECT_NEAR(point.z, node.z, 1e-3f);
}

}  // namespace
}  // namespace engine
