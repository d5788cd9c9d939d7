#include "engine/render/occlusion_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/render/geometry_pass.h"
#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
const Color kPanel{0.2f, 0.3f, 0.4f, 1.f};

// The interface's drawing on a 540 x 960 screen, through the whole CPU pass.
class OcclusionPassTest : public ::testing::Test {
 protected:
  OcclusionPassTest() {
    camera.SetPosition({0.f, 12.f, -14.f});
    camera.LookAt({0.f, 0.f, -1.f});
    list.SetLight({{0.f, -1.f, 0.f}, 1.f});
  }

  // A right triangle with its corner at (x, y) and legs of `size` pixels.
  void AddTriangle(float x, float y, float size, Color color = kRed) {
    list.AddScreenTriangles({{{x, y}, color}, {{x + size, y}, color}, {{x, y + size}, color}});
  }

  const FrameGeometry& Build() { return pass.Build(list, camera); }

  Camera camera;
  DrawList list;
  GeometryPass pass;
};

TEST_F(OcclusionPassTest, TrianglesWhollyUnderALaterOpaqueRectangleAreLeftOut) {
  struct Case {
    const char* what;
    float x, y, size;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"well inside", 130.f, 130.f, 40.f, true},
      {"a pixel in from the edge", 101.f, 101.f, 98.f, true},
      {"touching the edge, where rasterisers may differ", 100.5f, 150.f, 20.f, false},
      {"reaching out of it", 180.f, 180.f, 40.f, false},
      {"beside it", 300.f, 150.f, 20.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear();
    AddTriangle(c.x, c.y, c.size);
    list.AddScreenQuad({100.f, 100.f, 100.f, 100.f}, kPanel);
    const FrameGeometry& g = Build();
    EXPECT_EQ(g.commands.size(), c.hidden ? 1u : 2u);
    EXPECT_EQ(g.stats.trianglesHidden, c.hidden ? 1u : 0u);
    EXPECT_EQ(g.commands.back().kind, DrawCommandKind::Rect);
    EXPECT_EQ(g.vertices.size(), c.hidden ? 6u : 9u);
  }
}

TEST_F(OcclusionPassTest, OnlyOpaqueRectanglesHideAndOnlyWithinTheirClipAndAfterwards) {
  AddTriangle(150.f, 150.f, 20.f);  // under the translucent one only
  AddTriangle(150.f, 400.f, 20.f);  // under the part of the opaque one cut away by its clip
  list.AddScreenQuad({100.f, 100.f, 200.f, 200.f}, {0.2f, 0.3f, 0.4f, 0.9f});
  list.PushClipRect({0.f, 300.f, 540.f, 90.f});
  list.AddScreenQuad({100.f, 300.f, 200.f, 200.f}, kPanel);
  list.PopClipRect();
  AddTriangle(150.f, 320.f, 20.f);  // on top of the opaque one: drawn after it
  const FrameGeometry& g = Build();
  EXPECT_EQ(g.stats.trianglesHidden, 0u);
  EXPECT_EQ(g.stats.commandsHidden, 0u);
  EXPECT_EQ(g.vertices.size(), 3u * 3u + 6u * 2u);
}

TEST_F(OcclusionPassTest, AFullScreenPanelHidesTheWorldAndTheLabelsUnderIt) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  list.AddMesh(box, glm::translate(glm::mat4(1.f), {0.f, 0.5f, 0.f}), kGrey);
  list.AddWorldText({0.f, 2.f, 0.f}, "12", 0.5f, {});
  list.AddScreenText({20.f, 20.f}, "Gold", {});
  list.AddScreenQuad({0.f, 0.f, 540.f, 960.f}, kPanel);
  list.AddScreenText({20.f, 20.f}, "Research", {});
  pass.SetHideOccluded(false);
  const std::uint64_t worldTriangles = Build().stats.trianglesDrawn;
  ASSERT_GT(worldTriangles, 0u);

  pass.SetHideOccluded(true);
  const FrameGeometry& g = Build();
  ASSERT_EQ(g.commands.size(), 2u);
  EXPECT_EQ(g.commands[0].kind, DrawCommandKind::Rect);
  EXPECT_EQ(*g.commands[1].text, "Research");
  EXPECT_EQ(g.stats.trianglesDrawn, 0u);
  EXPECT_EQ(g.stats.trianglesHidden, worldTriangles);
  EXPECT_EQ(g.stats.commandsHidden, 3u);  // the world's triangles and both labels
}

TEST_F(OcclusionPassTest, AClippedLabelGoesOnlyWhenItsClipIsHidden) {
  list.PushClipRect({120.f, 120.f, 50.f, 20.f});
  list.AddScreenText({120.f, 120.f}, "inside", {});
  list.PopClipRect();
  list.PushClipRect({120.f, 190.f, 50.f, 20.f});
  list.AddScreenText({120.f, 190.f}, "across the edge", {});
  list.PopClipRect();
  list.AddScreenText({120.f, 120.f}, "unclipped", {});
  list.AddScreenQuad({100.f, 100.f, 100.f, 100.f}, kPanel);
  const FrameGeometry& g = Build();
  ASSERT_EQ(g.commands.size(), 3u);
  EXPECT_EQ(*g.commands[0].text, "across the edge");
  EXPECT_EQ(*g.commands[1].text, "unclipped");
}

TEST_F(OcclusionPassTest, AFullScreenBlackDimmerDarkensWhatIsUnderItInstead) {
  list.SetClearColor({0.4f, 0.8f, 1.f, 1.f});
  AddTriangle(10.f, 10.f, 20.f, {1.f, 0.5f, 0.f, 0.5f});
  list.AddScreenText({20.f, 20.f}, "Gold", {});
  list.AddScreenQuad({-5.f, -5.f, 600.f, 1000.f}, {0.f, 0.f, 0.f, 0.6f});  // alpha 153 keeps 102 of 255
  list.AddScreenQuad({100.f, 300.f, 300.f, 200.f}, kRed);                  // the dialog, over it
  const FrameGeometry& g = Build();
  ASSERT_EQ(g.commands.size(), 3u);
  EXPECT_EQ(g.stats.commandsHidden, 1u);
  // As SDL blends black at alpha 153 over them: each channel times 102 / 255, rounded down.
  EXPECT_EQ(g.vertices[0].r, 102);
  EXPECT_EQ(g.vertices[0].g, 51);  // 128 × 102 / 255
  EXPECT_EQ(g.vertices[0].b, 0);
  EXPECT_EQ(g.vertices[0].a, 128);  // its own translucency stays
  EXPECT_FLOAT_EQ(g.commands[1].shade, 0.4f);
  EXPECT_NEAR(g.clearColor.r * 255.f, 40.f, 1e-3f);   // 102 × 102 / 255
  EXPECT_NEAR(g.clearColor.g * 255.f, 81.f, 1e-3f);   // 204 × 102 / 255
  EXPECT_NEAR(g.clearColor.b * 255.f, 102.f, 1e-3f);  // 255 × 102 / 255
  EXPECT_EQ(g.vertices[3].r, 255);                    // the dialog keeps its colour
}

TEST_F(OcclusionPassTest, DimmersThatDoNotCoverTheScreenOrAreNotBlackAreDrawn) {
  const std::vector<std::pair<ScreenRect, Color>> dimmers = {
      {{0.f, 0.f, 540.f, 959.f}, {0.f, 0.f, 0.f, 0.6f}},
      {{0.f, 0.f, 540.f, 960.f}, {0.1f, 0.f, 0.f, 0.6f}},
  };
  for (const auto& [rect, colour] : dimmers) {
    list.Clear();
    AddTriangle(10.f, 10.f, 20.f);
    list.AddScreenQuad(rect, colour);
    const FrameGeometry& g = Build();
    ASSERT_EQ(g.commands.size(), 2u);
    EXPECT_EQ(g.vertices[0].r, 255);
  }
}

TEST_F(OcclusionPassTest, PixelsFilledAreCountedInsideTheScreenAndTheClip) {
  pass.SetCountPixels(true);
  list.AddScreenQuad({10.f, 10.f, 100.f, 50.f}, kPanel);                    // 5000
  list.AddScreenQuad({500.f, 900.f, 100.f, 100.f}, {0.f, 0.f, 0.f, 0.5f});  // 40 × 60 on screen, blended
  list.PushClipRect({0.f, 200.f, 10.f, 10.f});
  AddTriangle(0.f, 200.f, 20.f);  // clipped to its 10 × 10 corner square
  list.PopClipRect();
  const FrameGeometry& g = Build();
  EXPECT_EQ(g.stats.pixelsFilled, 5000u + 2400u + 100u);
  EXPECT_EQ(g.stats.pixelsBlended, 2400u);
}

TEST_F(OcclusionPassTest, TheWorldsBoxesHideWhatItsVerticesWould) {
  // The geometry pass hands over each world command's box rather than have its vertices looked at one
  // by one: what is hidden must be what the vertices hide, with and without the static layer, under
  // panels over part of the field, with sprites, and with an instance whose matrix is not a number.
  const Mesh ground = MeshBuilder::GroundQuad(30.f, 30.f);
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  const Mesh ball = MeshBuilder::Sphere(0.5f, 8, 4);
  glm::mat4 broken(1.f);
  broken[0][1] = std::numeric_limits<float>::quiet_NaN();
  for (const bool layer : {false, true}) {
    GeometryPass shown;
    GeometryPass plain;  // the same frames, nothing hidden yet
    plain.SetHideOccluded(false);
    shown.SetStaticLayer(layer);
    plain.SetStaticLayer(layer);
    OcclusionPass occlusion;
    for (int frame = 0; frame < 10; ++frame) {
      SCOPED_TRACE(::testing::Message() << (layer ? "layered, " : "whole, ") << "frame " << frame);
      const float t = static_cast<float>(frame);
      list.Clear();
      list.SetLight({{0.35f, -0.85f, 0.4f}, 0.45f});
      list.AddMesh(ground, glm::mat4(1.f), kGrey, -1);
      for (int i = 0; i < 5; ++i)
        list.AddMesh(box, glm::translate(glm::mat4(1.f), {-4.f + 2.f * static_cast<float>(i), 0.5f, 1.f}), kRed);
      list.AddMesh(ball, glm::translate(glm::mat4(1.f), {-3.f + 0.7f * t, 0.5f, 4.f - 0.5f * t}), kGrey);
      list.AddMesh(ball, glm::translate(glm::mat4(1.f), {2.f, 0.5f, -2.f}), {0.5f, 0.5f, 0.9f, 0.5f});
      if (frame % 3 == 1) list.AddMesh(box, broken, kRed);
      list.AddParticle({0.5f * t - 2.f, 1.f, 1.f}, 0.5f, {1.f, 1.f, 1.f, 1.f});
      list.AddScreenQuad({0.f, 0.f, 540.f, 300.f + 20.f * t}, kPanel);  // the top bar growing over the field
      list.AddScreenQuad({150.f, 420.f, 240.f, 90.f}, kPanel);          // a card in the middle
      AddTriangle(200.f, 440.f, 30.f);                                  // and a mark on it
      const FrameGeometry& got = shown.Build(list, camera);
      FrameGeometry expected = plain.Build(list, camera);
      expected.worldCommands = occlusion.Apply(expected, camera.viewportSize(), expected.worldCommands);
      ASSERT_EQ(got.commands.size(), expected.commands.size());
      for (std::size_t i = 0; i < got.commands.size(); ++i) {
        EXPECT_EQ(got.commands[i].kind, expected.commands[i].kind) << i;
        EXPECT_EQ(got.commands[i].firstVertex, expected.commands[i].firstVertex) << i;
        EXPECT_EQ(got.commands[i].vertexCount, expected.commands[i].vertexCount) << i;
      }
      ASSERT_EQ(got.vertices.size(), expected.vertices.size());
      EXPECT_EQ(
          std::memcmp(got.vertices.data(), expected.vertices.data(), got.vertices.size() * sizeof(GeometryVertex)), 0);
      EXPECT_EQ(got.worldCommands, expected.worldCommands);
      EXPECT_EQ(got.stats.trianglesHidden, expected.stats.trianglesHidden);
      EXPECT_EQ(got.stats.commandsHidden, expected.stats.commandsHidden);
      if (frame == 9) {
        EXPECT_GT(got.stats.trianglesHidden, 0u);
      }
    }
  }
}

}  // namespace
}  // namespace engine
