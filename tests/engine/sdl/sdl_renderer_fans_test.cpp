#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/mesh_builder.h"
#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

// A flat disc as the battle's shadows are made, a fan of wedges around its centre; or a part of one,
// from one angle to another.
Mesh Disc(float radius, int segments, float from = 0.f, float to = glm::two_pi<float>()) {
  Mesh mesh;
  const float step = (to - from) / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = from + step * static_cast<float>(i), a1 = from + step * static_cast<float>(i + 1);
    mesh.AddTriangle({0.f, 0.f, 0.f}, {radius * std::cos(a0), 0.f, -radius * std::sin(a0)},
                     {radius * std::cos(a1), 0.f, -radius * std::sin(a1)});
  }
  return mesh;
}

// Shadows over ground: walking ones, two on the same spot (their wedges share a centre but overlap,
// so each is blended on its own), one squashed, one cut by the screen's edge, one too small to gain,
// two parts of discs on one centre that overlap over less than a full turn, a translucent box among
// them, and the camera shaking for a few frames.
struct Shadows {
  Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  Mesh disc = Disc(0.4f, 12);
  Mesh small = Disc(0.05f, 12);
  Mesh half = Disc(0.5f, 6, 0.f, glm::pi<float>());
  Mesh quarter = Disc(0.5f, 3, 1.5f, 3.f);
  Mesh box = MeshBuilder::Box({0.6f, 0.6f, 0.6f});
  Mesh body = MeshBuilder::Sphere(0.3f, 8, 5);

  void Build(int frame, DrawList& list, Camera& camera) const {
    list.Clear();
    camera.SetPosition({frame >= 6 && frame <= 7 ? 0.05f : 0.f, 12.f, -12.f});
    camera.LookAt({0.f, 0.f, 0.f});
    auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.f), {x, y, z}); };
    const Color shade{0.f, 0.f, 0.f, 0.34f};
    list.AddMesh(ground, glm::mat4(1.f), {0.3f, 0.5f, 0.25f, 1.f}, -2);
    const float z = 4.f - 0.6f * static_cast<float>(frame);
    for (int i = 0; i < 3; ++i) {
      const float x = -1.5f + 1.5f * static_cast<float>(i) + 0.1f * static_cast<float>(frame % 3);
      list.AddMesh(disc, at(x, 0.02f, z + 0.7f * static_cast<float>(i)), shade, -1);
      list.AddMesh(body, at(x, 0.3f, z + 0.7f * static_cast<float>(i)), {0.8f, 0.2f, 0.2f, 1.f});
    }
    list.AddMesh(disc, at(0.5f, 0.02f, 1.f), shade, -1);
    list.AddMesh(disc, at(0.5f, 0.02f, 1.f), {0.1f, 0.f, 0.2f, 0.5f}, -1);
    list.AddMesh(disc, glm::scale(at(-1.f, 0.02f, -2.f), {1.f, 1.f, 2.4f}), shade, -1);
    list.AddMesh(disc, glm::scale(at(-4.6f, 0.02f, 0.f), {3.f, 1.f, 3.f}), shade, -1);
    list.AddMesh(small, at(1.5f, 0.02f, -1.f), shade, -1);
    list.AddMesh(half, at(2.f, 0.02f, 3.f), shade, -1);
    list.AddMesh(quarter, at(2.f, 0.02f, 3.f), shade, -1);
    list.AddMesh(box, at(1.f, 0.3f, z), {0.2f, 0.4f, 0.9f, 0.5f});
  }
};

TEST(SdlRendererFansTest, ShadowsBlendedWholeHaveThePixelsOfTriangleByTriangle) {
  std::string error;
  auto fans = SoftwareCanvas::Create(error);
  ASSERT_TRUE(fans) << error;
  auto triangles = SoftwareCanvas::Create(error);
  ASSERT_TRUE(triangles) << error;
  triangles->renderer().SetBlendFans(false);
  // Whole frames too, not only the parts that changed over the static layer.
  auto whole = SoftwareCanvas::Create(error);
  ASSERT_TRUE(whole) << error;
  whole->renderer().SetStaticLayer(false);
  // SDL's own fill of every triangle, one by one.
  auto bySdl = SoftwareCanvas::Create(error);
  ASSERT_TRUE(bySdl) << error;
  bySdl->renderer().SetOwnRaster(false);
  bySdl->renderer().SetBlendFans(false);
  const Shadows shadows;
  DrawList list;
  Camera camera;
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    shadows.Build(frame, list, camera);
    fans->renderer().Draw(list, camera);
    triangles->renderer().Draw(list, camera);
    whole->renderer().Draw(list, camera);
    bySdl->renderer().Draw(list, camera);
    ASSERT_EQ(fans->Pixels(), bySdl->Pixels());
    ASSERT_EQ(fans->Pixels(), triangles->Pixels());
    ASSERT_EQ(whole->Pixels(), triangles->Pixels());
  }
}

}  // namespace
}  // namespace engine::sdl
