/*
 * Checks how an image's fill settings turn into what is drawn: the clamped amount, the partial
 * rectangle with its matching texture coordinates for linear fills, and the triangle list for
 * radial ones. The fixture puts one image on a canvas and the tests change its settings directly.
 * The geometry methods are handed their own rectangle, so the expected numbers come from that
 * argument and not from the image's place in the layout.
 */
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ui_test_fixture.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::ScreenRect;

// Adds up half the cross product of each triangle's two edges. The absolute value makes winding
// irrelevant, so clockwise and anticlockwise fans measure alike, but overlapping triangles would
// count twice.
float FanArea(const std::vector<engine::ScreenVertex>& v) {
  float area = 0.f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i + 1].position - v[i].position;
    const glm::vec2 b = v[i + 2].position - v[i].position;
    area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
  }
  return area;
}

class UiImageTest : public testing_support::UiTest {
 protected:
  UiImageTest() {
    canvas = MakeCanvas("Canvas");
    image = MakeImage("Bar", canvas, 0, 0, 200, 100);
  }
  engine::SceneObject* canvas = nullptr;
  engine::UiImage* image = nullptr;
};

TEST_F(UiImageTest, FillAmountStaysBetweenZeroAndOne) {
  struct Case {
    float set, expected;
  };
  for (const Case& c : std::vector<Case>{{0.3f, 0.3f}, {-1.f, 0.f}, {2.f, 1.f}, {std::nanf(""), 0.f}}) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.expected) << c.set;
  }
}

// The side at the origin stays put: a quarter of 200 is 50, so from the right the strip starts at
// 10 + 200 - 50 = 160 and its u range at 0.75.
TEST_F(UiImageTest, LinearFillsKeepThePartNearTheirOrigin) {
  image->type = engine::ImageType::Filled;
  image->SetFillAmount(0.25f);
  struct Case {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    ScreenRect rect;
    glm::vec2 uvMin, uvMax;
  };
  const std::vector<Case> cases = {
      {"from the left", FillMethod::Horizontal, FillOrigin::Left, {10, 20, 50, 100}, {0, 0}, {0.25f, 1}},
      {"from the right", FillMethod::Horizontal, FillOrigin::Right, {160, 20, 50, 100}, {0.75f, 0}, {1, 1}},
      {"from the bottom", FillMethod::Vertical, FillOrigin::Bottom, {10, 95, 200, 25}, {0, 0.75f}, {1, 1}},
      {"from the top", FillMethod::Vertical, FillOrigin::Top, {10, 20, 200, 25}, {0, 0}, {1, 0.25f}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    glm::vec2 uvMin, uvMax;
    EXPECT_EQ(image->FilledRect({10, 20, 200, 100}, uvMin, uvMax), c.rect) << c.what;
    EXPECT_EQ(uvMin, c.uvMin) << c.what;
    EXPECT_EQ(uvMax, c.uvMax) << c.what;
  }
}

TEST_F(UiImageTest, ARadialFillSweepsItsShareOfTheRectangleFromItsOrigin) {
  image->type = engine::ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->radialOrigin = engine::RadialOrigin::Top;
  const ScreenRect square{0, 0, 100, 100};
  std::vector<engine::ScreenVertex> fan;
  // Each eighth of a turn from the centre covers an eighth of a square.
  for (float f : {0.125f, 0.25f, 0.5f, 0.625f, 1.f}) {
    image->SetFillAmount(f);
    image->RadialFan(square, {1, 1, 1, 1}, fan);
    EXPECT_NEAR(FanArea(fan), f * 10000.f, 1e-1f) << f;
  }
  // A quarter clockwise from the top is the top-right quarter; anticlockwise the top-left one.
  image->SetFillAmount(0.25f);
  image->RadialFan(square, {1, 1, 1, 1}, fan);
  for (const auto& v : fan) EXPECT_TRUE(v.position.x >= 50.f - 1e-3f && v.position.y <= 50.f + 1e-3f);
  image->fillClockwise = false;
  image->RadialFan(square, {1, 1, 1, 1}, fan);
  for (const auto& v : fan) EXPECT_TRUE(v.position.x <= 50.f + 1e-3f && v.position.y <= 50.f + 1e-3f);
  // The vector still holds the previous triangles here, so a fill of 0 has to empty it and not
  // merely add nothing.
  image->SetFillAmount(0.f);
  image->RadialFan(square, {1, 1, 1, 1}, fan);
  EXPECT_TRUE(fan.empty());
}

}  // namespace
