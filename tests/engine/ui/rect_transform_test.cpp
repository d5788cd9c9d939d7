/*
 * Checks how a window size becomes a canvas size, and how anchors, pivot, position and size
 * difference become a rectangle in canvas pixels. UiScreen holds the current size for the whole
 * program, so fitting another window moves elements that are already built. The tests change a
 * RectTransform's fields or its object's transform and then read screenRect() straight away, with
 * no layout pass between. Later tests nest elements to show that insets, scale and offset are
 * worked out from the parent's rectangle and the pivot.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_test_fixture.h"

namespace {

using engine::ScreenRect;
using engine::UiScreen;

// Compares each component with a small tolerance, since anchor fractions such as 0.1 are not exact
// in floating point.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(UiScreenTest, CanvasKeepsTheDesignSizeInItsNarrowerDimensionAndTakesTheWindowShape) {
  struct Case {
    glm::vec2 window;
    glm::vec2 canvas;
  };
  // The reference shape is 540 / 960 = 0.5625. A narrower window keeps the width: 1080 x 2340
  // gives 540 * 2340 / 1080 = 1170 high. A wider one keeps the height: 768 x 1024 gives 960 * 768
  // / 1024 = 720 wide.
  const std::vector<Case> cases = {
      {{540.f, 960.f}, {540.f, 960.f}},     // the reference phone, 9:16
      {{1080.f, 2340.f}, {540.f, 1170.f}},  // a tall phone, 9:19.5
      {{768.f, 1024.f}, {720.f, 960.f}},    // a tablet, 3:4: as high as the design, wider
      {{900.f, 2100.f}, {540.f, 1260.f}},   // 9:21, the tallest laid out
      {{1000.f, 3000.f}, {540.f, 1260.f}},  // taller still: letterboxed at 9:21
      {{1000.f, 1000.f}, {960.f, 960.f}},   // square
      {{900.f, 700.f}, {1234.f, 960.f}},    // a landscape desktop window
      {{2100.f, 900.f}, {2240.f, 960.f}},   // 21:9, the widest laid out
      {{4000.f, 900.f}, {2240.f, 960.f}},   // wider still: letterboxed at 21:9
      {{0.f, 0.f}, {540.f, 960.f}},         // a window not yet sized
  };
  for (const Case& c : cases) {
    const glm::vec2 got = UiScreen::SizeForWindow(c.window);
    // An exact comparison, so sizes must come out in whole pixels: 900 x 700 works out at 1234.29
    // wide and has to give 1234.
    EXPECT_EQ(got, c.canvas) << c.window.x << " x " << c.window.y;
  }
  UiScreen::Reset();
}

TEST(UiScreenTest, RefusesASizeThatIsNotPositive) {
  engine::LogCapture log;
  // One bad component is enough for the whole size to be refused.
  UiScreen::SetSize({540.f, -1.f});
  EXPECT_EQ(UiScreen::size(), glm::vec2(540.f, 960.f));
  EXPECT_TRUE(log.ContainsWarning("UiScreen::SetSize"));
}

class RectTransformTest : public testing_support::UiTest {};

// The HUD's kinds of placement, at each supported screen shape: pinned to a corner, centred, stretched.
TEST_F(RectTransformTest, AnchorsAndPivotPlaceElementsAtEachScreenShape) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* object = scene.CreateObject("Element", canvas);
  auto* rect = object->AddComponent<engine::RectTransform>();

  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect at960, at1170, atTablet;  // 540 x 960, 540 x 1170, 720 x 960
  };
  // The tray's pivot lies at (0.5 * 540, 960 - 10) = (270, 950); taking off pivot times size,
  // (250, 180), gives its corner (20, 770). For the band, sizeDelta is added to the span between
  // the anchors: 540 - 20 = 520 wide and 0.2 * 960 = 192 high.
  const std::vector<Case> cases = {
      {"top-left counter",
       {0, 0},
       {0, 0},
       {0, 0},
       {16, 24},
       {200, 60},
       {16, 24, 200, 60},
       {16, 24, 200, 60},
       {16, 24, 200, 60}},
      {"bottom tray, pivot bottom-centre",
       {0.5f, 1},
       {0.5f, 1},
       {0.5f, 1},
       {0, -10},
       {500, 180},
       {20, 770, 500, 180},
       {20, 980, 500, 180},
       {110, 770, 500, 180}},
      {"centred dialog",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {400, 300},
       {70, 330, 400, 300},
       {70, 435, 400, 300},
       {160, 330, 400, 300}},
      {"full-width band stretched between 10% and 30% of the height",
       {0, 0.1f},
       {1, 0.3f},
       {0.5f, 0.5f},
       {0, 0},
       {-20, 0},
       {10, 96, 520, 192},
       {10, 117, 520, 234},
       {10, 96, 700, 192}},
      {"right-edge button, pivot right-top",
       {1, 0},
       {1, 0},
       {1, 0},
       {-8, 8},
       {64, 64},
       {468, 8, 64, 64},
       {468, 8, 64, 64},
       {648, 8, 64, 64}},
  };
  // One element serves all cases, so every placement field is set each time and nothing carries
  // over from the case before.
  for (const Case& c : cases) {
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.position;
    rect->sizeDelta = c.sizeDelta;
    UiScreen::FitWindow({540.f, 960.f});
    ExpectRect(rect->screenRect(), c.at960, std::string(c.what) + " at 540x960");
    UiScreen::FitWindow({1080.f, 2340.f});
    ExpectRect(rect->screenRect(), c.at1170, std::string(c.what) + " at 1080x2340");
    UiScreen::FitWindow({768.f, 1024.f});
    ExpectRect(rect->screenRect(), c.atTablet, std::string(c.what) + " at 768x1024");
  }
}

TEST_F(RectTransformTest, StretchWithInsetsFollowsTheParent) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* panel = MakeRect("Panel", canvas, 20, 100, 300, 400);
  auto* inner = scene.CreateObject("Inner", panel)->AddComponent<engine::RectTransform>();
  // Insets come as left and top, then right and bottom: 300 - 10 - 30 = 260 wide and 400 - 20 - 40
  // = 340 high.
  inner->Stretch({0.f, 0.f}, {1.f, 1.f}, {10.f, 20.f}, {30.f, 40.f});
  ExpectRect(inner->screenRect(), {30, 120, 260, 340}, "inset stretch");
  // Axis 1 is the height. The 100 is the resulting size, not an addition to the 400 the anchors
  // span.
  inner->SetSizeWithCurrentAnchors(1, 100.f);
  EXPECT_NEAR(inner->size().y, 100.f, 1e-4f);
}

// A punch scales the transform: the element grows about its pivot and its children grow with it.
TEST_F(RectTransformTest, TransformScaleAndOffsetApplyAboutThePivotToTheSubtree) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* panel = scene.CreateObject("Panel", canvas);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->Place({0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});  // 220..320 x 430..530, pivot at its centre
  engine::SceneObject* child = MakeRect("Child", panel, 0, 0, 50, 50);

  panel->transform().SetLocalScale(2.f);
  // The pivot at (270, 480) stays put while each half grows from 50 to 100, so the corner moves to
  // (170, 380). The child keeps to that corner and doubles too.
  ExpectRect(rect->screenRect(), {170, 380, 200, 200}, "scaled panel");
  ExpectRect(child->GetComponent<engine::RectTransform>()->screenRect(), {170, 380, 100, 100}, "its child");

  // Back to scale 1 first, so that the offset is checked alone; y runs downward, so -5 moves the
  // panel up.
  panel->transform().SetLocalScale(1.f);
  panel->transform().SetLocalPosition({5.f, -5.f, 0.f});
  ExpectRect(rect->screenRect(), {225, 425, 100, 100}, "moved panel");
  // Local points are measured from the pivot, here the moved centre, and not from the top-left
  // corner.
  EXPECT_EQ(rect->ScreenToLocalPoint({275.f, 475.f}), glm::vec2(0.f, 0.f));
  EXPECT_TRUE(rect->ContainsScreenPoint({225.f, 425.f}));   // left and top edges are inside
  EXPECT_FALSE(rect->ContainsScreenPoint({325.f, 450.f}));  // the right edge is outside
  EXPECT_FALSE(rect->ContainsScreenPoint({250.f, 525.f}));  // and so is the bottom one
}

TEST_F(RectTransformTest, ElementWithoutCanvasIsPlacedOnTheWholeScreen) {
  auto* rect = scene.CreateObject("Loose")->AddComponent<engine::RectTransform>();
  // With no parent rectangle to fill, the anchors span the current screen size.
  rect->Stretch(0.f);
  ExpectRect(rect->screenRect(), {0, 0, 540, 960}, "no canvas");
  EXPECT_EQ(rect->canvas(), nullptr);
}

}  // namespace
