#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

// A small battlefield over 24 frames: ground, a path and pads that stay, a tree in front of a pad, an
// enemy walking behind, through and in front of them with its label and a translucent spark, a tower
// placed on frame 8, the camera shaking on frames 14 to 16, and the interface on top.
struct Battlefield {
  Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  Mesh path = MeshBuilder::Box({1.f, 0.05f, 10.f});
  Mesh pad = MeshBuilder::Cylinder(0.6f, 0.1f, 6);
  Mesh tree = MeshBuilder::Cone(0.5f, 1.5f, 7);
  Mesh enemy = MeshBuilder::Sphere(0.35f, 8, 5);
  Mesh tower = MeshBuilder::Box({0.8f, 1.2f, 0.8f});

  void Build(int frame, DrawList& list, Camera& camera) const {
    list.Clear();
    list.SetClearColor({0.42f, 0.62f, 0.3f, 1.f});
    camera.SetPosition({0.f, 12.f, -12.f});
    if (frame >= 14 && frame <= 16) camera.SetPosition({0.03f * static_cast<float>(frame - 13), 12.02f, -12.f});
    camera.LookAt({0.f, 0.f, 0.f});
    auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.f), {x, y, z}); };
    list.AddMesh(ground, glm::mat4(1.f), {0.3f, 0.5f, 0.25f, 1.f}, -2);
    list.AddMesh(path, at(0.f, 0.f, 0.f), {0.78f, 0.66f, 0.45f, 1.f}, -1);
    for (int i = 0; i < 4; ++i) {
      list.AddMesh(pad, at(1.2f, 0.05f, -3.f + 2.f * static_cast<float>(i)), {0.7f, 0.7f, 0.7f, 1.f});
      list.AddMesh(pad, at(-1.2f, 0.05f, -3.f + 2.f * static_cast<float>(i)), {0.7f, 0.7f, 0.7f, 1.f});
    }
    list.AddMesh(tree, at(1.5f, 0.f, -1.6f), {0.2f, 0.5f, 0.2f, 1.f});
    if (frame >= 8) list.AddMesh(tower, at(-1.2f, 0.6f, 1.f), {0.5f, 0.35f, 0.2f, 1.f});
    const float z = 5.f - 0.45f * static_cast<float>(frame);
    const float x = 1.2f * (frame % 6 < 3 ? 1.f : 0.4f);
    list.AddMesh(enemy, at(x, 0.35f, z), {0.8f, 0.2f, 0.2f, 1.f});
    list.AddParticle({x, 0.8f, z - 0.2f}, 0.3f, {1.f, 0.9f, 0.2f, 0.6f});
    TextStyle label;
    label.fontSize = 20;
    label.pivot = {0.5f, 1.f};
    list.AddWorldText({x, 1.f, z}, std::to_string(1000 - frame * 37), 0.35f, label);
    list.AddScreenQuad({10.f, 10.f, 250.f, 40.f}, {0.05f, 0.05f, 0.1f, 0.7f});
    list.AddScreenText({20.f, 15.f}, "5.00B", {});
    list.AddScreenQuad({0.f, 800.f, 540.f, 160.f}, {0.12f, 0.14f, 0.2f, 1.f});
  }
};

TEST(SdlRendererStaticLayerTest, FramesOverTheStaticLayerHaveThePixelsOfWholeFrames) {
  std::string error;
  auto layered = SoftwareCanvas::Create(error);
  ASSERT_TRUE(layered) << error;
  auto whole = SoftwareCanvas::Create(error);
  ASSERT_TRUE(whole) << error;
  whole->renderer().SetStaticLayer(false);
  const Battlefield field;
  DrawList list;
  Camera camera;
  int overLayer = 0, drawnAgain = 0;
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE(frame);
    field.Build(frame, list, camera);
    layered->renderer().Draw(list, camera);
    whole->renderer().Draw(list, camera);
    const FrameStats& stats = layered->renderer().LastFrameStats();
    overLayer += stats.trianglesInLayer > 0;
    drawnAgain += stats.trianglesFromLayerAgain > 0;
    ASSERT_EQ(layered->Pixels(), whole->Pixels());
    EXPECT_EQ(whole->renderer().LastFrameStats().trianglesInLayer, 0u);
    if (frame >= 14 && frame <= 16) {
      EXPECT_EQ(stats.trianglesInLayer, 0u) << "the camera shakes: drawn whole";
    }
  }
  // Frames 3-13 and 17-23 go over the layer; the enemy passing the pads has some drawn again.
  EXPECT_EQ(overLayer, 18);
  EXPECT_GT(drawnAgain, 0);
}

}  // namespace
}  // namespace engine::sdl
