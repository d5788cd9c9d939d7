#include "app/content/map_layout.h"

#include <gtest/gtest.h>

namespace bastivor::app {
namespace {

TEST(MapLayoutTest, DistanceToPathIsToTheNearestSegmentOnTheGround) {
  // An L: down the z axis, then along +x.
  const std::vector<glm::vec3> path{{0, 0, 4}, {0, 0, 0}, {4, 0, 0}};
  struct Case {
    glm::vec3 point;
    float distance;
  };
  const std::vector<Case> cases = {
      {{2, 0, 2}, 2.f},    // beside both legs
      {{-3, 0, 2}, 3.f},   // beside the first leg
      {{0, 0, 7}, 3.f},    // beyond the start: to the end point
      {{-3, 0, -4}, 5.f},  // off the corner
      {{6, 0, 0}, 2.f},    // beyond the exit
      {{1, 5, 2}, 1.f},    // height does not count
      {{2, 0, 0}, 0.f},    // on the path
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MapLayout::DistanceToPath(c.point, path), c.distance, 1e-5f)
        << c.point.x << "," << c.point.y << "," << c.point.z;
  }
  EXPECT_NEAR(MapLayout::DistanceToPath({3, 0, 4}, {{0, 0, 0}}), 5.f, 1e-5f);
}

TEST(MapLayoutTest, PathLengthSumsTheSegments) {
  EXPECT_FLOAT_EQ(MapLayout::PathLength({{0, 0, 4}, {0, 0, 0}, {3, 0, 4}}), 9.f);
  EXPECT_FLOAT_EQ(MapLayout::PathLength({{1, 0, 1}}), 0.f);
}

TEST(MapLayoutTest, TheFieldIsNineByPortraitSixteen) {
  EXPECT_TRUE(MapLayout::OnField({4.5f, 0, -8}));
  EXPECT_FALSE(MapLayout::OnField({4.6f, 0, 0}));
  EXPECT_FALSE(MapLayout::OnField({0, 0, 8.1f}));
}

}  // namespace
}  // namespace bastivor::app
