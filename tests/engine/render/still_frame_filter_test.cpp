#include "engine/render/still_frame_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/render/frame_signature.h"
#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

TEST(StillFrameFilterTest, DrawsTheFirstFrameAndEveryChangeButNotARepeat) {
  StillFrameFilter filter;
  EXPECT_TRUE(filter.ShouldDraw(7));
  EXPECT_FALSE(filter.ShouldDraw(7));
  EXPECT_FALSE(filter.ShouldDraw(7));
  EXPECT_TRUE(filter.ShouldDraw(8));
  // Back to an earlier frame: the screen shows 8, so 7 is a change.
  EXPECT_TRUE(filter.ShouldDraw(7));
  EXPECT_EQ(filter.drawn(), 3u);
  EXPECT_EQ(filter.skipped(), 2u);
}

TEST(StillFrameFilterTest, AForcedRedrawDrawsOnceThenRepeatsAreSkippedAgain) {
  StillFrameFilter filter;
  ASSERT_TRUE(filter.ShouldDraw(1));
  filter.ForceRedraw();  // the window was uncovered: its pixels must be drawn again
  EXPECT_TRUE(filter.ShouldDraw(1));
  EXPECT_FALSE(filter.ShouldDraw(1));
}

TEST(StillFrameFilterTest, CountsTheUnchangedFramesSinceTheLastDrawn) {
  StillFrameFilter filter;
  ASSERT_TRUE(filter.ShouldDraw(1));
  EXPECT_EQ(filter.unchangedRun(), 0u);
  filter.ShouldDraw(1);
  filter.ShouldDraw(1);
  EXPECT_EQ(filter.unchangedRun(), 2u);
  filter.ShouldDraw(2);  // a change ends the run
  EXPECT_EQ(filter.unchangedRun(), 0u);
  filter.ShouldDraw(2);
  filter.ForceRedraw();
  filter.ShouldDraw(2);  // so does a forced redraw
  EXPECT_EQ(filter.unchangedRun(), 0u);
}

// A battlefield-like frame: a mesh, a particle, a world label and a few interface items.
struct Frame {
  Frame() {
    mesh = std::make_shared<Mesh>(MeshBuilder::Box({1.f, 1.f, 1.f}));
    camera.SetPosition({0.f, 10.f, -12.f});
    camera.LookAt({0.f, 0.f, 0.f});
  }
  std::uint64_t Signature(const std::function<void(Frame&, DrawList&, Camera&)>& change = {}) {
    DrawList list;
    Camera seen = camera;
    list.AddMesh(*mesh, glm::translate(glm::mat4(1.f), {1.f, 0.f, 2.f}), {0.5f, 0.4f, 0.3f, 1.f});
    list.AddParticle({0.f, 1.f, 0.f}, 0.2f, {1.f, 1.f, 0.f, 1.f});
    list.AddWorldText({0.f, 2.f, 0.f}, "19.90M", 0.3f, TextStyle{});
    list.AddScreenQuad({0.f, 0.f, 540.f, 60.f}, {0.1f, 0.1f, 0.1f, 0.8f});
    list.AddScreenText({10.f, 10.f}, "5.00B", TextStyle{});
    list.AddScreenImage({0.f, 900.f, 60.f, 60.f}, sharedImage);
    if (change) change(*this, list, seen);
    return FrameSignature::Of(list, seen);
  }
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Image> sharedImage = [] {
    auto image = std::make_shared<Image>();
    image->width = image->height = 1;
    image->rgba = {1, 2, 3, 4};
    return image;
  }();
  Camera camera;
};

TEST(FrameSignatureTest, TheSameFrameBuiltTwiceHasTheSameSignature) {
  Frame frame;
  EXPECT_EQ(frame.Signature(), frame.Signature());
}

TEST(FrameSignatureTest, EveryVisibleChangeChangesTheSignature) {
  struct Case {
    const char* what;
    std::function<void(Frame&, DrawList&, Camera&)> change;
  };
  const Case cases[] = {
      {"the camera shakes",
       [](Frame&, DrawList&, Camera& c) { c.SetPosition(c.position() + glm::vec3(0.01f, 0.f, 0.f)); }},
      {"the clear colour",
       [](Frame&, DrawList& l, Camera&) {
         l.SetClearColor({0.4f, 0.6f, 0.3f, 1.f});
       }},
      {"an enemy appears",
       [](Frame& f, DrawList& l, Camera&) {
         l.AddMesh(*f.mesh, glm::mat4(1.f), {1.f, 0.f, 0.f, 1.f});
       }},
      {"a particle",
       [](Frame&, DrawList& l, Camera&) {
         l.AddParticle({0.f, 0.f, 0.f}, 0.1f, {1.f, 1.f, 1.f, 1.f});
       }},
      {"a floating number",
       [](Frame&, DrawList& l, Camera&) {
         l.AddWorldText({0.f, 1.f, 0.f}, "12", 0.3f, TextStyle{});
       }},
      {"the boost timer's text",
       [](Frame&, DrawList& l, Camera&) {
         l.AddScreenText({200.f, 10.f}, "0:59", TextStyle{});
       }},
      {"a panel",
       [](Frame&, DrawList& l, Camera&) {
         l.AddScreenQuad({0.f, 0.f, 10.f, 10.f}, {1.f, 1.f, 1.f, 1.f});
       }},
      {"a clipped ring",
       [](Frame&, DrawList& l, Camera&) {
         l.PushClipRect({0.f, 0.f, 100.f, 100.f});
         l.AddScreenTriangles({{{0.f, 0.f}, {}}, {{10.f, 0.f}, {}}, {{0.f, 10.f}, {}}});
         l.PopClipRect();
       }},
      {"the mesh's triangles change",
       [](Frame& f, DrawList&, Camera&) {
         f.mesh->AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
       }},
      {"the icon's pixels change", [](Frame& f, DrawList&, Camera&) { ++f.sharedImage->version; }},
  };
  for (const Case& c : cases) {
    Frame fresh;
    const std::uint64_t still = fresh.Signature();
    EXPECT_NE(fresh.Signature(c.change), still) << c.what;
  }
}

TEST(FrameSignatureTest, ATextChangeOfOneLetterChangesTheSignature) {
  TextStyle style;
  DrawList a, b;
  a.AddScreenText({10.f, 10.f}, "Gold 1.14K", style);
  b.AddScreenText({10.f, 10.f}, "Gold 1.15K", style);
  Camera camera;
  EXPECT_NE(FrameSignature::Of(a, camera), FrameSignature::Of(b, camera));
  style.color.a = 0.5f;  // fading
  DrawList c;
  c.AddScreenText({10.f, 10.f}, "Gold 1.14K", style);
  EXPECT_NE(FrameSignature::Of(a, camera), FrameSignature::Of(c, camera));
}

TEST(FrameSignatureTest, ADrawListsMeshKeysFollowItsMeshesAndInstances) {
  // The keys are worked out once and kept: a mesh changed in place after it was added, or the list
  // cleared and filled anew, must still give each instance the key worked out afresh.
  Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  const Mesh ball = MeshBuilder::Sphere(0.5f, 8, 4);
  Camera camera;
  DrawList list;
  list.AddMesh(box, glm::mat4(1.f), {1.f, 0.f, 0.f, 1.f});
  list.AddMesh(ball, glm::translate(glm::mat4(1.f), {2.f, 0.f, 0.f}), {0.f, 0.f, 1.f, 1.f}, -1);
  const auto fresh = [&] {
    std::vector<std::uint64_t> keys;
    for (const MeshInstance& instance : list.meshes()) keys.push_back(FrameSignature::OfMesh(instance));
    return keys;
  };
  const std::vector<std::uint64_t> before = list.meshKeys();
  EXPECT_EQ(before, fresh());
  const std::uint64_t signature = FrameSignature::Of(list, camera);
  box.AddTriangle({0.f, 2.f, 0.f}, {1.f, 2.f, 0.f}, {0.f, 2.f, 1.f});
  EXPECT_NE(list.meshKeys()[0], before[0]);
  EXPECT_EQ(list.meshKeys()[1], before[1]);
  EXPECT_EQ(list.meshKeys(), fresh());
  EXPECT_NE(FrameSignature::Of(list, camera), signature);
  // Cleared and filled again with the same meshes elsewhere, then one more added.
  list.Clear();
  list.AddMesh(ball, glm::mat4(1.f), {0.f, 0.f, 1.f, 1.f}, -1);
  EXPECT_EQ(list.meshKeys(), fresh());
  list.AddMesh(box, glm::mat4(1.f), {1.f, 0.f, 0.f, 1.f});
  EXPECT_EQ(list.meshKeys(), fresh());
  const DrawList copy = list;
  EXPECT_EQ(copy.meshKeys(), fresh());
}

}  // namespace
}  // namespace engine
