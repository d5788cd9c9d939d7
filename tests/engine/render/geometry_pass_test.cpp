#include "engine/render/geometry_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"

namespace engine {
namespace {

const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};

class GeometryPassTest : public ::testing::Test {
 protected:
  GeometryPassTest() {
    camera.SetPosition({0.f, 12.f, -14.f});
    camera.LookAt({0.f, 0.f, -1.f});
    // Full light everywhere, so a colour survives shading unchanged and can identify its mesh.
    list.SetLight({{0.f, -1.f, 0.f}, 1.f});
  }

  static glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.f), p); }

  // The colour of every drawn world triangle, in drawing order.
  std::vector<std::uint8_t> RedChannels(const FrameGeometry& g) const {
    std::vector<std::uint8_t> reds;
    for (std::size_t i = 0; i < g.vertices.size(); i += 3) reds.push_back(g.vertices[i].r);
    return reds;
  }

  Camera camera;
  DrawList list;
  GeometryPass pass;
};

TEST_F(GeometryPassTest, BackFaceCullingHalvesAClosedMesh) {
  const Mesh sphere = MeshBuilder::Sphere(1.f, 16, 8);
  list.AddMesh(sphere, At({0.f, 1.f, 0.f}), kRed);
  pass.SetBackFaceCulling(false);
  const FrameStats all = pass.Build(list, camera).stats;
  EXPECT_EQ(all.trianglesDrawn, sphere.triangleCount());
  pass.SetBackFaceCulling(true);
  const FrameStats culled = pass.Build(list, camera).stats;
  EXPECT_EQ(culled.trianglesDrawn + culled.trianglesBackFacing, sphere.triangleCount());
  EXPECT_NEAR(static_cast<double>(culled.trianglesDrawn), sphere.triangleCount() / 2.0, sphere.triangleCount() * 0.1);

  // A box seen from above and in front shows its top, front and at most one side.
  DrawList boxes;
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  boxes.AddMesh(box, At({0.f, 0.5f, 0.f}), kRed);
  EXPECT_EQ(pass.Build(boxes, camera).stats.trianglesDrawn, 4u);
}

TEST_F(GeometryPassTest, FarMeshesAreDrawnFirstAndLayersComeBeforeDepth) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(box, At({0.f, 0.5f, -4.f}), kRed);  // near
  list.AddMesh(box, At({0.f, 0.5f, 4.f}), kBlue);  // far
  for (const DepthSort sort : {DepthSort::ByTriangle, DepthSort::ByInstance}) {
    pass.SetDepthSort(sort);
    const std::vector<std::uint8_t> reds = RedChannels(pass.Build(list, camera));
    ASSERT_EQ(reds.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(reds.begin(), reds.begin() + 4), std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(std::vector<std::uint8_t>(reds.begin() + 4, reds.end()), std::vector<std::uint8_t>(4, 255));
  }

  // The ground is one huge quad whose centre lies beyond the near box; its layer still puts it first.
  DrawList layered;
  layered.SetLight({{0.f, -1.f, 0.f}, 1.f});
  const Mesh ground = MeshBuilder::GroundQuad(60.f, 60.f);
  layered.AddMesh(box, At({0.f, 0.5f, 20.f}), kRed);
  layered.AddMesh(ground, At({0.f, 0.f, 0.f}), kBlue, -1);
  const std::vector<std::uint8_t> reds = RedChannels(pass.Build(layered, camera));
  ASSERT_GE(reds.size(), 4u);
  EXPECT_EQ(reds.front(), 0);
  EXPECT_EQ(reds.back(), 255);
}

TEST_F(GeometryPassTest, SortingByTriangleInterleavesOverlappingMeshes) {
  // A long flat slab under a box: by instance the slab (centre further away) goes wholly first, by
  // triangle its near end lands after the box's far side.
  const Mesh slab = MeshBuilder::Box({1.f, 0.1f, 20.f});
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(slab, At({3.f, 0.05f, 6.f}), kBlue);
  list.AddMesh(box, At({-3.f, 0.5f, 0.f}), kRed);
  pass.SetDepthSort(DepthSort::ByInstance);
  const std::vector<std::uint8_t> byInstance = RedChannels(pass.Build(list, camera));
  pass.SetDepthSort(DepthSort::ByTriangle);
  const std::vector<std::uint8_t> byTriangle = RedChannels(pass.Build(list, camera));
  ASSERT_EQ(byInstance.size(), byTriangle.size());
  EXPECT_TRUE(std::is_sorted(byInstance.begin(), byInstance.end()));  // all blue, then all red
  EXPECT_FALSE(std::is_sorted(byTriangle.begin(), byTriangle.end()));
}

TEST_F(GeometryPassTest, SortingByInstanceKeepsAStackedDiscOnTopOfItsPad) {
  // A wide flat pad with a thin lighter disc on it: the disc must cover the pad wherever they overlap.
  const Mesh pad = MeshBuilder::Cylinder(0.55f, 0.12f, 10);
  const Mesh disc = MeshBuilder::Cylinder(0.4f, 0.04f, 10);
  list.AddMesh(pad, At({2.f, 0.f, 3.f}), kBlue);
  list.AddMesh(disc, At({2.f, 0.12f, 3.f}), kRed);
  pass.SetDepthSort(DepthSort::ByInstance);
  const std::vector<std::uint8_t> byInstance = RedChannels(pass.Build(list, camera));
  EXPECT_TRUE(std::is_sorted(byInstance.begin(), byInstance.end()));  // the whole pad, then the disc
  pass.SetDepthSort(DepthSort::ByTriangle);
  const std::vector<std::uint8_t> byTriangle = RedChannels(pass.Build(list, camera));
  EXPECT_FALSE(std::is_sorted(byTriangle.begin(), byTriangle.end()));  // pad slivers land over the disc
}

TEST_F(GeometryPassTest, InstancesAtTheSameDepthInterleaveTriangleByTriangleInListOrder) {
  // The same box twice in the same place: every triangle ties with its twin, and the one listed first
  // goes first in each pair, whichever colour that is.
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(box, At({0.f, 0.5f, 0.f}), kRed);
  list.AddMesh(box, At({0.f, 0.5f, 0.f}), kBlue);
  EXPECT_EQ(RedChannels(pass.Build(list, camera)), (std::vector<std::uint8_t>{255, 0, 255, 0, 255, 0, 255, 0}));
  DrawList swapped;
  swapped.SetLight(list.light());
  swapped.AddMesh(box, At({0.f, 0.5f, 0.f}), kBlue);
  swapped.AddMesh(box, At({0.f, 0.5f, 0.f}), kRed);
  EXPECT_EQ(RedChannels(pass.Build(swapped, camera)), (std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255, 0, 255}));
}

// Every vertex of a frame's geometry, field by field.
std::vector<std::array<float, 6>> Vertices(const FrameGeometry& g) {
  std::vector<std::array<float, 6>> out;
  for (const GeometryVertex& v : g.vertices)
    out.push_back(
        {v.x, v.y, static_cast<float>(v.r), static_cast<float>(v.g), static_cast<float>(v.b), static_cast<float>(v.a)});
  return out;
}

TEST_F(GeometryPassTest, AMeshDrawnAgainComesOutAsItDidTheFirstTime) {
  // The second time a mesh is drawn its shared corners are turned once each: the numbers must not
  // change, whether it stands still, moves, turns or takes another colour, nor when cut at the edges.
  const Mesh sphere = MeshBuilder::Sphere(1.f, 12, 6);
  const Mesh cylinder = MeshBuilder::Cylinder(0.6f, 1.f, 9);
  const Mesh ground = MeshBuilder::GroundQuad(200.f, 200.f);
  list.SetLight({{0.35f, -0.85f, 0.4f}, 0.45f});
  auto frame = [&](float t) {
    list.Clear();
    list.SetLight({{0.35f, -0.85f, 0.4f}, 0.45f});
    list.AddMesh(ground, At({0.f, 0.f, 0.f}), kBlue, -1);
    list.AddMesh(sphere, At({-2.f + t, 1.f, 1.f}), {0.8f, 0.3f + 0.1f * t, 0.2f, 1.f});
    list.AddMesh(cylinder, glm::rotate(At({2.f, 0.5f, -1.f}), t, glm::vec3(0.f, 1.f, 0.f)), kRed);
    list.AddMesh(sphere, At({9.f, 1.f, -6.f}), kRed);  // reaching past the screen's edge
  };
  for (float t : {0.f, 0.f, 0.5f, 1.25f}) {
    frame(t);
    const auto seen = Vertices(pass.Build(list, camera));
    GeometryPass fresh;  // has never drawn these meshes
    const auto first = Vertices(fresh.Build(list, camera));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(seen, first) << "at " << t;
  }
}

TEST_F(GeometryPassTest, MoreMeshesThanTheCornerIndexHoldsStillComeOutTheSame) {
  // Twelve hundred different meshes: the index of their corners fills and starts afresh on the way.
  std::vector<Mesh> meshes;
  for (int i = 0; i < 1200; ++i) meshes.push_back(MeshBuilder::Box(glm::vec3(0.1f + 0.001f * static_cast<float>(i))));
  for (int i = 0; i < 1200; ++i)
    list.AddMesh(meshes[static_cast<std::size_t>(i)],
                 At({0.3f * static_cast<float>(i % 40 - 20), 0.f, 0.4f * static_cast<float>(i / 40)}), kRed);
  for (int frame = 0; frame < 3; ++frame) {
    const auto seen = Vertices(pass.Build(list, camera));
    GeometryPass fresh;
    EXPECT_EQ(seen, Vertices(fresh.Build(list, camera))) << "frame " << frame;
  }
}

TEST_F(GeometryPassTest, AMeshChangedSinceItWasLastDrawnIsDrawnAsItIsNow) {
  Mesh mesh = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(mesh, At({0.f, 0.5f, 0.f}), kRed);
  for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(pass.Build(list, camera).stats.trianglesDrawn, 4u);
  // A tall roof on top, one face towards the camera and one away from it.
  mesh.AddTriangle({-0.5f, 0.5f, -0.5f}, {0.f, 3.f, 0.f}, {0.5f, 0.5f, -0.5f});
  mesh.AddTriangle({0.5f, 0.5f, 0.5f}, {0.f, 3.f, 0.f}, {-0.5f, 0.5f, 0.5f});
  for (int frame = 0; frame < 2; ++frame) {
    const auto seen = Vertices(pass.Build(list, camera));
    GeometryPass fresh;
    EXPECT_EQ(seen, Vertices(fresh.Build(list, camera)));
    EXPECT_EQ(seen.size(), 3u * (4u + 1u));
  }
}

TEST_F(GeometryPassTest, ShadingFollowsTheLight) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.SetLight({{0.f, -1.f, 0.f}, 0.5f});  // straight down: the top is lit, the sides get ambient only
  list.AddMesh(box, At({0.f, 0.5f, 0.f}), {1.f, 1.f, 1.f, 1.f});
  const std::vector<std::uint8_t> reds = RedChannels(pass.Build(list, camera));
  EXPECT_EQ(std::count(reds.begin(), reds.end(), 255), 2);
  EXPECT_EQ(std::count(reds.begin(), reds.end(), 128), 2);
}

TEST_F(GeometryPassTest, WhatIsBehindOrBesideTheCameraIsDropped) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(box, At({0.f, 12.f, -20.f}), kRed);  // behind
  list.AddMesh(box, At({40.f, 0.f, 0.f}), kRed);    // far off to the right
  list.AddParticle({0.f, 12.f, -20.f}, 1.f, kRed);
  const FrameGeometry& g = pass.Build(list, camera);
  EXPECT_EQ(g.stats.instancesOutside, 2u);
  EXPECT_EQ(g.stats.trianglesDrawn, 0u);
  EXPECT_TRUE(g.vertices.empty());
}

TEST_F(GeometryPassTest, GroundReachingBehindTheCameraIsCutAtTheNearPlane) {
  const Mesh ground = MeshBuilder::GroundQuad(200.f, 200.f);
  camera.SetPosition({0.f, 2.f, 0.f});
  camera.LookAt({0.f, 0.f, 10.f});
  list.AddMesh(ground, At({0.f, 0.f, 0.f}), kRed);
  const FrameGeometry& g = pass.Build(list, camera);
  EXPECT_GE(g.stats.trianglesDrawn, 2u);
  const float horizon = camera.WorldToScreen({0.f, 0.f, 1e4f}).y;
  for (const GeometryVertex& v : g.vertices) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_GE(v.y, horizon - 1.f);  // nothing of the ground above the horizon
    // Cut at the guard band just outside the screen, so no corner lands thousands of pixels away.
    EXPECT_LE(std::abs(v.x - 270.f), 270.f * 1.25f + 1.f);
    EXPECT_LE(std::abs(v.y - 480.f), 480.f * 1.25f + 1.f);
  }
}

TEST_F(GeometryPassTest, ScreenItemsFollowTheWorldInOrderAndBatchByClip) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(box, At({0.f, 0.5f, 0.f}), kRed);
  list.AddWorldText({0.f, 2.f, 0.f}, "12", 0.5f, {});
  list.AddScreenQuad({0, 0, 540, 80}, kBlue);
  list.AddScreenQuad({10, 10, 20, 20}, kRed);  // a rectangle of its own, on top of the first
  list.PushClipRect({0, 100, 540, 300});
  list.AddScreenQuad({0, 0, 540, 960}, kBlue);  // clipped
  list.AddScreenText({20.f, 120.f}, "Stage <color=#ff0000>3</color>", {});
  list.PopClipRect();
  list.AddScreenTriangles({{{0.f, 500.f}, kRed}, {{9.f, 500.f}, kRed}, {{0.f, 509.f}, kRed}});
  list.AddScreenTriangles({{{20.f, 500.f}, kRed}, {{29.f, 500.f}, kRed}, {{20.f, 509.f}, kRed}});  // joins
  list.AddScreenImage({0, 0, 8, 8}, std::make_shared<Image>(Image{1, 1, {255, 255, 255, 255}, 0}));

  const FrameGeometry& g = pass.Build(list, camera);
  ASSERT_EQ(g.commands.size(), 8u);
  EXPECT_EQ(g.commands[0].kind, DrawCommandKind::Triangles);  // the box
  EXPECT_EQ(g.commands[1].kind, DrawCommandKind::Text);       // world text, above the box
  EXPECT_GT(g.commands[1].lineHeight, 1.f);
  EXPECT_EQ(g.commands[2].kind, DrawCommandKind::Rect);
  EXPECT_EQ(g.commands[2].rect, (ScreenRect{0, 0, 540, 80}));
  EXPECT_EQ(g.commands[2].vertexCount, 6u);
  EXPECT_FALSE(g.commands[2].clip.has_value());
  EXPECT_EQ(g.commands[3].rect, (ScreenRect{10, 10, 20, 20}));
  EXPECT_EQ(g.commands[4].clip, (ScreenRect{0, 100, 540, 300}));
  EXPECT_EQ(g.commands[5].kind, DrawCommandKind::Text);
  EXPECT_EQ(g.commands[5].clip, (ScreenRect{0, 100, 540, 300}));
  EXPECT_EQ(g.commands[6].kind, DrawCommandKind::Triangles);
  EXPECT_EQ(g.commands[6].vertexCount, 6u);
  EXPECT_TRUE(g.commands[7].image);
  EXPECT_EQ(g.commands[7].kind, DrawCommandKind::ImageRect);
  EXPECT_EQ(g.commands[7].rect, (ScreenRect{0, 0, 8, 8}));
  EXPECT_EQ(g.commands[7].vertexCount, 6u);
  EXPECT_EQ(g.stats.screenItems, 7u);
}

TEST_F(GeometryPassTest, TheScreenCountsAsCoveredOnlyUnderAWholeOpaqueRectangle) {
  struct Case {
    const char* what;
    ScreenRect rect;
    float alpha;
    std::optional<ScreenRect> clip;
    bool covered;
  };
  const std::vector<Case> cases = {
      {"the screen exactly", {0, 0, 540, 960}, 1.f, {}, true},
      {"past every edge", {-3, -2, 550, 970}, 1.f, {}, true},
      {"translucent", {0, 0, 540, 960}, 0.99f, {}, false},
      {"a pixel short", {0, 0, 540, 959}, 1.f, {}, false},
      {"moved off an edge", {0.5f, 0, 540, 960}, 1.f, {}, false},
      {"clipped to a part", {0, 0, 540, 960}, 1.f, ScreenRect{0, 100, 540, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear();
    if (c.clip) list.PushClipRect(*c.clip);
    list.AddScreenQuad(c.rect, {0.2f, 0.2f, 0.3f, c.alpha});
    if (c.clip) list.PopClipRect();
    EXPECT_EQ(pass.Build(list, camera).screenCovered, c.covered);
  }
}

TEST_F(GeometryPassTest, NestedClipsIntersectAndAStrayPopIsHarmless) {
  list.PopClipRect();
  list.PushClipRect({0, 0, 100, 100});
  list.PushClipRect({50, 50, 100, 100});
  list.AddScreenQuad({0, 0, 10, 10}, kRed);
  list.PopClipRect();
  list.PopClipRect();
  ASSERT_EQ(list.screenItems().size(), 1u);
  EXPECT_EQ(list.screenItems()[0].clip, (ScreenRect{50, 50, 50, 50}));
}

// The triangles of a frame's geometry, each as the bits of its three corners.
std::set<std::array<std::uint32_t, 9>> TriangleSet(const FrameGeometry& g) {
  std::set<std::array<std::uint32_t, 9>> out;
  for (const DrawCommand& command : g.commands) {
    if (command.kind != DrawCommandKind::Triangles) continue;
    for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3) {
      std::array<std::uint32_t, 9> t{};
      for (int k = 0; k < 3; ++k) {
        const GeometryVertex& c = g.vertices[v + static_cast<std::uint32_t>(k)];
        std::memcpy(&t[3 * k], &c.x, 4);
        std::memcpy(&t[3 * k + 1], &c.y, 4);
        t[3 * k + 2] = std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
      }
      out.insert(t);
    }
  }
  return out;
}

TEST_F(GeometryPassTest, FramesOverTheStaticLayerDrawWhatAWholeFrameDraws) {
  // A frame over the layer draws what moves and the kept instances that reach over it; with the layer's
  // own triangles that is every triangle a whole frame draws, and it draws none a whole frame would not:
  // while a ball rolls past the kept towers and behind them, a kept tower moves, a panel covers part of
  // the field, and, in a list drawn again as it is, the towers' mesh changes in place.
  Mesh tower = MeshBuilder::Box({1.f, 2.f, 1.f});
  const Mesh ground = MeshBuilder::GroundQuad(30.f, 30.f);
  const Mesh ball = MeshBuilder::Sphere(0.5f, 8, 4);
  const Mesh disc = MeshBuilder::Cylinder(1.5f, 0.05f, 12);
  const DirectionalLight sun{{0.35f, -0.85f, 0.4f}, 0.45f};
  pass.SetStaticLayer(true);
  int layered = 0, drawnAgain = 0;
  const auto expectWhole = [&](int frame) {
    const FrameGeometry& over = pass.Build(list, camera);
    GeometryPass fresh;
    const auto whole = TriangleSet(fresh.Build(list, camera));
    const auto drawn = TriangleSet(over);
    auto shown = drawn;
    if (over.staticLayer) {
      ++layered;
      const auto kept = TriangleSet(*over.staticLayer);
      shown.insert(kept.begin(), kept.end());
    }
    drawnAgain += over.stats.trianglesFromLayerAgain > 0;
    ASSERT_FALSE(whole.empty());
    for (const auto& t : whole) EXPECT_TRUE(shown.count(t)) << "frame " << frame << ": a triangle left out";
    for (const auto& t : drawn) EXPECT_TRUE(whole.count(t)) << "frame " << frame << ": a triangle too many";
  };
  for (int frame = 0; frame < 16; ++frame) {
    const float t = static_cast<float>(frame);
    list.Clear();
    list.SetLight(sun);
    list.AddMesh(ground, At({0.f, 0.f, 0.f}), kBlue, -1);
    for (int i = 0; i < 4; ++i) list.AddMesh(tower, At({-3.f + 2.f * static_cast<float>(i), 1.f, 0.f}), kRed);
    list.AddMesh(tower, At({frame < 10 ? 4.f : 5.f, 1.f, 3.f}), {0.2f, 0.8f, 0.2f, 1.f});
    list.AddMesh(ball, At({-4.f + 0.6f * t, 0.5f, -1.f + 0.15f * t}), {0.9f, 0.9f, 0.1f, 1.f});
    list.AddMesh(disc, At({0.f, 0.05f, 2.f}), {0.1f, 0.1f, 0.1f, 0.5f});
    list.AddParticle({1.f - 0.3f * t, 1.5f, 0.5f}, 0.4f, {1.f, 1.f, 1.f, 1.f});
    if (frame >= 6) list.AddScreenQuad({0.f, 0.f, 540.f, 380.f + 4.f * t}, {0.2f, 0.3f, 0.4f, 1.f});
    expectWhole(frame);
  }
  list.Clear();
  list.SetLight(sun);
  list.AddMesh(ground, At({0.f, 0.f, 0.f}), kBlue, -1);
  for (int i = 0; i < 4; ++i) list.AddMesh(tower, At({-3.f + 2.f * static_cast<float>(i), 1.f, 0.f}), kRed);
  for (int frame = 0; frame < 10; ++frame) {
    if (frame == 6) tower.AddTriangle({-0.5f, 1.f, -0.5f}, {0.f, 3.f, 0.f}, {0.5f, 1.f, -0.5f});
    expectWhole(100 + frame);
  }
  EXPECT_GT(layered, 12);
  EXPECT_GT(drawnAgain, 2);
}

TEST(NullRenderer, CountsFramesAndKeepsTheLabelsWithoutTags) {
  NullRenderer renderer;
  Camera camera;
  DrawList list;
  list.AddWorldText({0.f, 0.f, 5.f}, "<color=#ff0000>7</color>", 0.3f, {});
  list.AddScreenText({0.f, 0.f}, "Gold 1.2K", {});
  renderer.Draw(list, camera);
  renderer.Draw(list, camera);
  EXPECT_EQ(renderer.framesDrawn(), 2u);
  EXPECT_EQ(renderer.lastTexts(), (std::vector<std::string>{"7", "Gold 1.2K"}));
  EXPECT_EQ(renderer.LastFrameStats().textDraws, 2u);
  const glm::vec2 size = renderer.MeasureText("ab\n<color=#ffffff>abc</color>", 20, false);
  EXPECT_FLOAT_EQ(size.x, 36.f);
  EXPECT_GT(size.y, 40.f);
}

}  // namespace
}  // namespace engine
