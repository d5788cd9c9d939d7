/*
 * Checks how a 540 by 960 logical screen is scaled and centred in a window of another shape, and
 * that points convert both ways between the two.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The scale is the smaller of width / 540 and height / 960, and the offset is half of what is left
// over, in window pixels. For 1920 by 1080 that is 1.125, so the picture is 607.5 wide and (1920 -
// 607.5) / 2 = 656.25 remains on each side.
struct LetterboxCase {
  std::string what;
  int width, height;
  float scale;
  glm::vec2 offset;
};

TEST(Letterbox, FitsThePortraitScreenAndCentresIt) {
  const std::vector<LetterboxCase> cases{
      {"exact", 540, 960, 1.f, {0, 0}},
      {"twice", 1080, 1920, 2.f, {0, 0}},
      {"landscape: bars left and right", 1920, 1080, 1.125f, {656.25f, 0}},
      {"tall phone: bars above and below", 540, 1200, 1.f, {0, 120}},
      {"smaller", 270, 600, 0.5f, {0, 60}},
  };
  for (const LetterboxCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox box(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    EXPECT_FLOAT_EQ(box.offset().x, c.offset.x);
    EXPECT_FLOAT_EQ(box.offset().y, c.offset.y);
    const glm::vec2 corner = box.WindowToLogical(box.offset());
    EXPECT_NEAR(corner.x, 0.f, 1e-4f);
    EXPECT_NEAR(corner.y, 0.f, 1e-4f);
    const glm::vec2 middle = box.WindowToLogical({c.width / 2.f, c.height / 2.f});
    EXPECT_NEAR(middle.x, 270.f, 1e-3f);
    EXPECT_NEAR(middle.y, 480.f, 1e-3f);
    const glm::vec2 round = box.WindowToLogical(box.LogicalToWindow({123.f, 456.f}));
    EXPECT_NEAR(round.x, 123.f, 1e-3f);
    EXPECT_NEAR(round.y, 456.f, 1e-3f);
  }
}

TEST(Letterbox, PointsOnTheBarsAreOffTheScreen) {
  const Letterbox box(1920, 1080);
  // Window x = 10 lies left of the 656.25 bar edge, so its logical x is negative.
  EXPECT_FALSE(box.Contains(box.WindowToLogical({10.f, 540.f})));
  EXPECT_TRUE(box.Contains(box.WindowToLogical({960.f, 540.f})));
  const Letterbox degenerate(0, 0);  // a minimised window
  EXPECT_GT(degenerate.scale(), 0.f);
}

}  // namespace
}  // namespace engine
