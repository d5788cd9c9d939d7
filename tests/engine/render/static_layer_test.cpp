#include "engine/render/static_layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Drives the layer as the geometry pass does: observe a frame, make the layer again when it asks,
// from the candidates, one record per candidate.
struct Driver {
  void Frame(std::uint64_t scene, const std::vector<std::uint64_t>& keys) {
    layer.Observe(scene, keys, std::vector<bool>(keys.size(), true));
    rebuilt = layer.WantsRebuild();
    if (!rebuilt) return;
    layer.Reset();
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
      if (!layer.candidates()[i]) continue;
      StaticLayer::Record record;
      record.key = keys[i];
      layer.Add(record, i);
    }
    layer.Finish();
  }
  StaticLayer layer;
  bool rebuilt = false;
};

TEST(StaticLayerTest, KeepsWhatStaysStillForAFewFramesAndLeavesOutWhatMoves) {
  Driver d;
  for (std::uint64_t frame = 0; frame < 3; ++frame) {
    d.Frame(1, {10, 20, 100 + frame});  // 10 and 20 still, the third moves
    EXPECT_FALSE(d.layer.valid()) << frame;
  }
  d.Frame(1, {10, 20, 103});
  EXPECT_TRUE(d.rebuilt);
  ASSERT_TRUE(d.layer.valid());
  EXPECT_EQ(d.layer.kept(), (std::vector<bool>{true, true, false}));
  const std::uint64_t revision = d.layer.revision();
  d.Frame(1, {10, 20, 104});
  EXPECT_FALSE(d.rebuilt);
  EXPECT_TRUE(d.layer.valid());
  EXPECT_EQ(d.layer.revision(), revision);
}

TEST(StaticLayerTest, AgesGoByKeyWhateverTheirNumberOrderOrBits) {
  // Forty keys that differ only in their high bits, a zero, a twin pair, and one that misses a frame:
  // each is a candidate once seen in four frames running, wherever it stands in the list.
  std::vector<std::uint64_t> keys = {0, 7, 7};
  for (std::uint64_t k = 1; k <= 40; ++k) keys.push_back(k << 40);
  const std::uint64_t leaves = 5;
  StaticLayer layer;
  for (int frame = 0; frame < 6; ++frame) {
    std::vector<std::uint64_t> seen(keys.rbegin(), keys.rend());
    if (frame % 2 == 1) seen.assign(keys.begin(), keys.end());
    if (frame != 3) seen.push_back(leaves);
    layer.Observe(1, seen, std::vector<bool>(seen.size(), true));
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const int runningFrames = seen[i] == leaves ? (frame < 3 ? frame + 1 : frame - 3) : frame + 1;
      EXPECT_EQ(layer.candidates()[i], runningFrames >= 4) << "key " << seen[i] << " in frame " << frame;
    }
  }
}

TEST(StaticLayerTest, APlacedTowerLeavesTheLayerValidAndJoinsItOnceStill) {
  Driver d;
  for (int frame = 0; frame < 4; ++frame) d.Frame(1, {10, 20});
  ASSERT_TRUE(d.layer.valid());
  // The tower's parts (four of them) come between what is kept: the layer still holds the rest.
  d.Frame(1, {10, 31, 32, 33, 34, 20});
  EXPECT_TRUE(d.layer.valid());
  EXPECT_EQ(d.layer.kept(), (std::vector<bool>{true, false, false, false, false, true}));
  for (int frame = 0; frame < 2; ++frame) d.Frame(1, {10, 31, 32, 33, 34, 20});
  EXPECT_FALSE(d.rebuilt);
  d.Frame(1, {10, 31, 32, 33, 34, 20});  // still for three frames: made again with them
  EXPECT_TRUE(d.rebuilt);
  EXPECT_EQ(d.layer.kept(), std::vector<bool>(6, true));
}

TEST(StaticLayerTest, AKeptInstanceThatChangesOrGoesInvalidatesTheLayer) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> keys;
  };
  const Case cases[] = {
      {"a tower upgraded (its part changes)", {10, 21, 30}},
      {"a tower sold (its part goes)", {10, 30}},
      {"two kept instances swap places in the list", {20, 10, 30}},
  };
  for (const Case& c : cases) {
    Driver d;
    for (int frame = 0; frame < 4; ++frame) d.Frame(1, {10, 20, 30});
    ASSERT_TRUE(d.layer.valid());
    d.Frame(1, c.keys);
    // Made again at once from what stayed still; what changed is drawn each frame until it is still.
    EXPECT_TRUE(d.rebuilt) << c.what;
    EXPECT_TRUE(d.layer.valid()) << c.what;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == 21) {
        EXPECT_FALSE(d.layer.kept()[i]) << c.what;
      }
    }
  }
}

TEST(StaticLayerTest, ACameraThatMovesDrawsWholeFramesAndTheLayerServesAgainWhenItIsBack) {
  Driver d;
  for (int frame = 0; frame < 4; ++frame) d.Frame(1, {10, 20});
  ASSERT_TRUE(d.layer.valid());
  const std::uint64_t revision = d.layer.revision();
  for (std::uint64_t shake = 2; shake < 12; ++shake) {  // a new camera position every frame
    d.Frame(shake, {10, 20});
    EXPECT_FALSE(d.layer.valid());
    EXPECT_FALSE(d.rebuilt);
  }
  d.Frame(1, {10, 20});  // at rest where it was
  EXPECT_TRUE(d.layer.valid());
  EXPECT_EQ(d.layer.revision(), revision);
  // A camera that comes to rest elsewhere gets a layer of its own once it has stayed.
  for (int frame = 0; frame < 3; ++frame) d.Frame(50, {10, 20});
  EXPECT_FALSE(d.layer.valid());
  d.Frame(50, {10, 20});
  EXPECT_TRUE(d.rebuilt);
  EXPECT_NE(d.layer.revision(), revision);
}

StaticLayer::Record Kept(float x0, float y0, float x1, float y1, float depth) {
  StaticLayer::Record r;
  r.box = {x0, y0, x1, y1};
  r.first = r.last = {0, depth, 0.f};
  return r;
}

// One thing moving at a time over the records: which of them are drawn again.
struct SpreadCase {
  const char* what;
  StaticLayer::Drawn moving;
  std::vector<std::uint8_t> again;
};

void ExpectSpread(const std::vector<StaticLayer::Record>& records, const std::vector<SpreadCase>& cases) {
  for (const SpreadCase& c : cases) {
    std::vector<std::uint8_t> again;
    StaticLayer::Spread(records, {c.moving}, again);
    EXPECT_EQ(again, c.again) << c.what;
  }
}

TEST(StaticLayerTest, WhatMovesBeneathAKeptInstanceHasItDrawnAgainAndSoOnOverWhatThatCovers) {
  // Two pads side by side at depth 10 and a tree in front of the right one (depth 5, overlapping it).
  const std::vector<StaticLayer::Record> records = {Kept(0, 0, 10, 10, 10.f), Kept(20, 0, 30, 10, 10.f),
                                                    Kept(25, 5, 35, 20, 5.f)};
  const std::vector<SpreadCase> cases = {
      {"an enemy behind the left pad", {{2, 2, 8, 8}, {0, 20.f, 0.f}}, {1, 0, 0}},
      {"an enemy in front of the left pad", {{2, 2, 8, 8}, {0, 1.f, 0.f}}, {0, 0, 0}},
      {"an enemy far from everything", {{100, 100, 110, 110}, {0, 20.f, 0.f}}, {0, 0, 0}},
      {"an enemy behind the right pad: the tree over the pad follows", {{21, 1, 24, 4}, {0, 20.f, 0.f}}, {0, 1, 1}},
      {"a label on a lower layer", {{2, 2, 8, 8}, {-1, 1.f, 0.f}}, {1, 0, 0}},
  };
  ExpectSpread(records, cases);
}

TEST(StaticLayerTest, DrawingAgainSpreadsAcrossTheScreenFromRecordToRecord) {
  // A row of kept things, each a little in front of the one before and overlapping it, across a few
  // hundred pixels; a fifth far off on its own.
  const std::vector<StaticLayer::Record> records = {Kept(0, 0, 10, 10, 10.f), Kept(60, 0, 70, 10, 10.f),
                                                    Kept(66, 5, 140, 20, 5.f), Kept(130, 15, 300, 30, 2.f),
                                                    Kept(500, 500, 510, 510, 10.f)};
  const std::vector<SpreadCase> cases = {
      {"behind the second: the row in front of it follows", {{62, 2, 64, 4}, {0, 20.f, 0.f}}, {0, 1, 1, 1, 0}},
      {"behind the last of the row", {{290, 25, 320, 40}, {0, 20.f, 0.f}}, {0, 0, 0, 1, 0}},
      {"behind the one far off", {{505, 505, 506, 506}, {0, 20.f, 0.f}}, {0, 0, 0, 0, 1}},
      {"beyond every record", {{900, 900, 950, 950}, {0, 20.f, 0.f}}, {0, 0, 0, 0, 0}},
      {"over the whole screen", {{-50, -50, 600, 600}, {0, 20.f, 0.f}}, {1, 1, 1, 1, 1}},
  };
  ExpectSpread(records, cases);
}

}  // namespace
}  // namespace engine
