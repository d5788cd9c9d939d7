#include "engine/render/redraw_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Box = RedrawRegion::Box;

struct Piece {
  std::uint64_t key;
  Box box;
};

class RedrawRegionTest : public ::testing::Test {
 protected:
  // One frame of 540 × 960 with these pieces in order, and these that a clip must not cut.
  void Frame(const std::vector<Piece>& pieces, const std::vector<Box>& whole = {}, bool comparable = true) {
    region.Begin(540, 960, comparable);
    for (const Piece& p : pieces) region.AddPiece(p.key, p.box);
    for (const Box& w : whole) region.AddWhole(w);
    region.Finish();
  }

  RedrawRegion region;
  const Piece panel{1, {10, 10, 300, 54}};
  const Piece label{2, {20, 15, 120, 45}};
  const Piece tray{3, {0, 820, 540, 960}};
};

TEST_F(RedrawRegionTest, TheFirstFrameAndOneOverAnotherBaseAreWhole) {
  Frame({panel, label, tray});
  EXPECT_TRUE(region.whole());
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{0, 0, 540, 960}));
  Frame({panel, label, tray}, {}, false);
  EXPECT_TRUE(region.whole());
}

TEST_F(RedrawRegionTest, OnlyWhereAPieceChangedIsDrawnAgainWhereItIsAndWhereItWas) {
  Frame({panel, label, tray});
  Frame({panel, label, tray});
  EXPECT_FALSE(region.whole());
  EXPECT_TRUE(region.rects().empty());

  // The label's text changes and it grows: its old and new boxes, in whole tiles of 16 pixels.
  Frame({panel, {4, {20, 15, 150, 45}}, tray});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{16, 0, 160, 48}));

  // A piece gone is drawn away where it was; one come, where it is.
  Frame({panel, tray});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{16, 0, 160, 48}));
  Frame({panel, tray, {5, {100, 500, 110, 510}}});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{96, 496, 112, 512}));
}

TEST_F(RedrawRegionTest, PiecesThatChangeOrderAreDrawnAgain) {
  const Piece a{7, {100, 100, 120, 120}};
  const Piece b{8, {300, 300, 330, 330}};
  Frame({panel, a, b, tray});
  Frame({panel, b, a, tray});
  long long area = 0;
  bool coversA = false, coversB = false;
  for (const Box& r : region.rects()) {
    area += r.area();
    coversA = coversA || r.Contains(a.box);
    coversB = coversB || r.Contains(b.box);
  }
  EXPECT_TRUE(coversA || coversB) << "one of the two must be drawn again in its new place in the order";
  EXPECT_LT(area, 540 * 960 / 4);
}

TEST_F(RedrawRegionTest, APieceAClipMustNotCutIsTakenInWholeOrNotAtAll) {
  const Box picture{40, 30, 140, 130};  // reaches into the tiles of the changing label
  const Box farPicture{400, 400, 480, 480};
  Frame({panel, label, tray}, {picture, farPicture});
  Frame({panel, {9, label.box}, tray}, {picture, farPicture});
  ASSERT_EQ(region.rects().size(), 1u);
  const Box r = region.rects()[0];
  EXPECT_TRUE(r.Contains(picture));
  EXPECT_TRUE(r.Contains(label.box));
  EXPECT_FALSE(r.Overlaps(farPicture));
}

TEST_F(RedrawRegionTest, RectanglesStayApartAndTooMuchChangeDrawsWhole) {
  const Piece left{10, {0, 200, 100, 300}};
  const Piece right{11, {400, 600, 500, 700}};
  Frame({left, right});
  Frame({{12, left.box}, {13, right.box}});
  ASSERT_EQ(region.rects().size(), 2u);
  EXPECT_FALSE(region.rects()[0].Overlaps(region.rects()[1]));

  Frame({{14, {0, 0, 540, 800}}});
  EXPECT_TRUE(region.whole());
}

TEST_F(RedrawRegionTest, NeighbouringRectanglesThatAddFewPixelsAreDrawnAsOne) {
  // An L of changed tiles comes out row by row as two rectangles; their box adds 3 tiles (768 pixels),
  // under the slack of 4, so they are drawn as one. Two changes a few tiles apart stay two.
  const Piece top{20, {16, 100, 80, 110}};     // tiles x 1-4 (x 16-80), row 6 (y 96-112)
  const Piece bottom{21, {16, 115, 30, 125}};  // tiles x 1 (x 16-32), row 7 (y 112-128)
  const Piece far{22, {300, 100, 310, 110}};
  Frame({top, bottom, far});
  Frame({{23, top.box}, {24, bottom.box}, {25, far.box}});
  ASSERT_EQ(region.rects().size(), 2u);
  std::vector<Box> rects = region.rects();
  std::sort(rects.begin(), rects.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
  EXPECT_EQ(rects[0], (Box{16, 96, 80, 128}));
  EXPECT_EQ(rects[1], (Box{288, 96, 320, 112}));
}

TEST_F(RedrawRegionTest, WhatChangedColourOrVanishedIsDrawnAgainWhereItWas) {
  const Piece enemy{30, {200, 300, 230, 340}};
  const Piece shadow{31, {190, 330, 240, 350}};
  Frame({panel, enemy, shadow, tray});
  Frame({panel, enemy, shadow, tray});
  ASSERT_TRUE(region.rects().empty());
  // Flashing: same place, other colour, so another key. Tiles x 12-14, y 18-21.
  Frame({panel, {32, enemy.box}, shadow, tray});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{192, 288, 240, 352}));
  // Gone with its shadow: both boxes' tiles, as one (the L they make adds two tiles).
  Frame({panel, {32, enemy.box}, shadow, tray});
  Frame({panel, tray});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{176, 288, 240, 352}));
  Frame({panel});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{0, 816, 540, 960}));
}

TEST_F(RedrawRegionTest, APieceHandedInAsTheExpectedOneIsMatchedLikeItsKey) {
  Frame({panel, label, tray});
  region.Begin(540, 960, true);
  region.AddPiece(panel.key, panel.box, 100);
  ASSERT_NE(region.Expected(), nullptr);
  EXPECT_EQ(region.Expected()->key, label.key);
  EXPECT_EQ(region.Expected()->box, label.box);
  region.AddExpected(101);
  ASSERT_NE(region.Expected(), nullptr);
  EXPECT_EQ(region.Expected()->key, tray.key);
  region.AddPiece(tray.key, tray.box, 102);
  EXPECT_EQ(region.Expected(), nullptr);
  region.Finish();
  EXPECT_TRUE(region.rects().empty());
  // The next frame hands back the sources this one gave; after a piece that is new the expected one
  // stays the same.
  region.Begin(540, 960, true);
  ASSERT_NE(region.Expected(), nullptr);
  EXPECT_EQ(region.Expected()->source, 100u);
  region.AddPiece(40, {100, 500, 110, 510});
  ASSERT_NE(region.Expected(), nullptr);
  EXPECT_EQ(region.Expected()->source, 100u);
  region.AddPiece(panel.key, panel.box);
  EXPECT_EQ(region.Expected()->source, 101u);
  region.AddExpected(RedrawRegion::kNoSource);
  region.AddPiece(tray.key, tray.box);
  region.Finish();
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{96, 496, 112, 512}));
}

TEST_F(RedrawRegionTest, APieceOfTwoFramesAgoIsNotTakenForLastFramesOne) {
  const Piece a{50, {100, 100, 110, 110}};
  const Piece b{51, {300, 300, 310, 310}};
  Frame({a, b});
  Frame({b});
  // `a` is back: new next to last frame, though the frame before had it.
  Frame({a, b});
  ASSERT_EQ(region.rects().size(), 1u);
  EXPECT_EQ(region.rects()[0], (Box{96, 96, 112, 112}));
}

TEST(RedrawRegionWideTest, TilesPastTheFirstWordOfARowAreMarked) {
  // 1280 pixels are 80 tiles, more than a word of marks per row holds.
  RedrawRegion region;
  using Box = RedrawRegion::Box;
  const Box across{970, 100, 1130, 110};  // tiles 60-70, row 6
  const Box right{1250, 700, 1280, 720};  // the last tiles, 78-79
  for (int frame = 0; frame < 3; ++frame) {
    region.Begin(1280, 720, true);
    region.AddPiece(frame == 2 ? 61 : 60, across);
    region.AddPiece(frame == 2 ? 63 : 62, right);
    region.Finish();
  }
  ASSERT_FALSE(region.whole());
  std::vector<Box> rects = region.rects();
  ASSERT_EQ(rects.size(), 2u);
  std::sort(rects.begin(), rects.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
  EXPECT_EQ(rects[0], (Box{960, 96, 1136, 112}));
  EXPECT_EQ(rects[1], (Box{1248, 688, 1280, 720}));
}

}  // namespace
}  // namespace engine
