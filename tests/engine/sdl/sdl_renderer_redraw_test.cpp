#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

ImageRef Picture(int size, std::uint8_t shade) {
  auto image = std::make_shared<Image>();
  image->width = size;
  image->height = size;
  image->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 23 + shade);
      p[1] = static_cast<std::uint8_t>(y * 17);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 9);
      p[3] = (x + y) % 5 == 0 ? 90 : 255;
    }
  }
  image->version = 1;
  return image;
}

// A battle of 96 frames: the battlefield stays while enemies walk, each with its scaled health label and
// a translucent spark; one dies on frame 30 and another comes on frame 45; towers turn; the camera shakes
// on frames 40-42 and 70-71; a translucent shield drifts over a translucent range ring. Over it the interface: a gold
// count and a progress bar that change, a scaled coin picture beside them, a toast over the battlefield on frames
// 20-35, a clipped list that scrolls on frames 60-65, tray cards whose price turns red on frame 50, and a dialog with a
// dimmer on frames 80-84.
struct Battle {
  Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  Mesh path = MeshBuilder::Box({1.f, 0.05f, 12.f});
  Mesh pad = MeshBuilder::Cylinder(0.6f, 0.1f, 6);
  Mesh tree = MeshBuilder::Cone(0.5f, 1.5f, 7);
  Mesh enemy = MeshBuilder::Sphere(0.35f, 8, 5);
  Mesh tower = MeshBuilder::Box({0.6f, 1.2f, 0.6f});
  Mesh ring = MeshBuilder::Cylinder(1.6f, 0.02f, 16);
  ImageRef coin = Picture(20, 0);
  ImageRef card = Picture(48, 60);
  ImageRef spark = Picture(8, 120);

  void Build(int frame, DrawList& list, Camera& camera) const {
    list.Clear();
    list.SetClearColor({0.42f, 0.62f, 0.3f, 1.f});
    const bool shaking = (frame >= 40 && frame <= 42) || (frame >= 70 && frame <= 71);
    const float shake = shaking ? 0.04f * static_cast<float>(frame % 3 + 1) : 0.f;
    camera.SetPosition({shake, 12.f + shake, -12.f});
    camera.LookAt({0.f, 0.f, 0.f});
    auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.f), {x, y, z}); };
    list.AddMesh(ground, glm::mat4(1.f), {0.3f, 0.5f, 0.25f, 1.f}, -2);
    list.AddMesh(path, at(0.f, 0.f, 0.f), {0.78f, 0.66f, 0.45f, 1.f}, -1);
    for (int i = 0; i < 5; ++i) {
      const float z = -4.f + 2.f * static_cast<float>(i);
      list.AddMesh(pad, at(1.3f, 0.05f, z), {0.7f, 0.7f, 0.7f, 1.f});
      list.AddMesh(pad, at(-1.3f, 0.05f, z), {0.7f, 0.7f, 0.7f, 1.f});
    }
    list.AddMesh(tree, at(2.6f, 0.f, -1.f), {0.2f, 0.5f, 0.2f, 1.f});
    list.AddMesh(tree, at(-2.8f, 0.f, 3.f), {0.2f, 0.45f, 0.2f, 1.f});
    // One tower turns while it has a target, the other stands still.
    const float turn = frame < 60 ? 0.1f * static_cast<float>(frame) : 6.f;
    list.AddMesh(tower, at(1.3f, 0.6f, 0.f) * glm::rotate(glm::mat4(1.f), turn, {0.f, 1.f, 0.f}),
                 {0.5f, 0.35f, 0.2f, 1.f});
    list.AddMesh(tower, at(-1.3f, 0.6f, 2.f), {0.3f, 0.35f, 0.6f, 1.f});
    // A translucent range ring that stays, and a translucent shield that moves.
    list.AddMesh(ring, at(-1.3f, 0.02f, 2.f), {0.9f, 0.9f, 1.f, 0.35f});
    list.AddMesh(enemy, at(0.5f, 0.6f, 5.f - 0.15f * static_cast<float>(frame)), {0.4f, 0.7f, 1.f, 0.5f});
    TextStyle health;
    health.fontSize = 20;
    health.pivot = {0.5f, 1.f};
    for (int e = 0; e < 3; ++e) {
      if (e == 1 && frame >= 30 && frame < 45) continue;  // killed, then the next one comes
      const int walked = e == 1 && frame >= 45 ? frame - 45 : frame + 7 * e;
      const float z = 6.f - 0.2f * static_cast<float>(walked);
      const float x = 0.25f * static_cast<float>(e - 1);
      list.AddMesh(enemy, at(x, 0.35f, z), {0.8f, 0.2f + 0.2f * static_cast<float>(e), 0.2f, 1.f});
      list.AddParticle({x, 0.8f, z - 0.2f}, 0.3f, {1.f, 0.9f, 0.2f, 0.6f});
      list.AddWorldText({x, 1.f, z}, std::to_string(9000 - walked * 37 - e * 500), 0.35f, health);
      if (frame % 4 == e) list.AddBillboard({{x, 0.5f, z + 0.4f}, {0.3f, 0.3f}, {1.f, 1.f, 1.f, 1.f}, spark});
    }

    // The top band: coin, gold (changing every seventh frame) and a progress bar.
    list.AddScreenQuad({10.f, 10.f, 300.f, 44.f}, {0.05f, 0.05f, 0.1f, 0.7f});
    list.AddScreenImage({16.f, 16.f, 32.f, 32.f}, coin);
    TextStyle gold;
    gold.fontSize = 26;
    gold.bold = true;
    gold.color = {1.f, 0.85f, 0.3f, 1.f};
    list.AddScreenText({54.f, 18.f}, std::to_string(5000 + (frame / 7) * 125) + " <color=#88ccff>+12</color>", gold);
    list.AddScreenQuad({330.f, 20.f, 200.f, 12.f}, {0.2f, 0.2f, 0.2f, 1.f});
    list.AddScreenQuad({330.f, 20.f, 2.f * static_cast<float>(frame % 100), 12.f}, {0.3f, 0.8f, 0.3f, 1.f});
    if (frame >= 20 && frame <= 35) {
      list.AddScreenQuad({140.f, 300.f + static_cast<float>(frame - 20), 260.f, 60.f}, {0.1f, 0.1f, 0.1f, 0.6f});
      list.AddScreenText({150.f, 310.f + static_cast<float>(frame - 20)}, "Stage 10 reward!", {});
    }
    // A list under a clip, scrolled on frames 60-65.
    const float scroll = frame >= 60 && frame <= 65 ? 6.f * static_cast<float>(frame - 59) : frame > 65 ? 36.f : 0.f;
    list.PushClipRect({370.f, 600.f, 150.f, 120.f});
    for (int row = 0; row < 6; ++row) {
      const float y = 600.f + 30.f * static_cast<float>(row) - scroll;
      list.AddScreenQuad({370.f, y, 150.f, 28.f}, {0.15f, 0.15f, 0.25f, 0.85f});
      list.AddScreenText({376.f, y + 4.f}, "Row " + std::to_string(row), {});
    }
    list.PopClipRect();
    // The tray: an opaque band, cards with pictures and prices.
    list.AddScreenQuad({0.f, 820.f, 540.f, 140.f}, {0.12f, 0.14f, 0.2f, 1.f});
    for (int c = 0; c < 3; ++c) {
      const float x = 20.f + 170.f * static_cast<float>(c);
      list.AddScreenQuad({x, 830.f, 150.f, 120.f}, {0.25f, 0.3f, 0.45f, 1.f});
      list.AddScreenImage({x + 45.f, 836.f, 60.f, 60.f}, card, {1.f, 1.f, 1.f, 1.f}, c == 2 && frame >= 50);
      TextStyle price;
      price.fontSize = 22;
      price.pivot = {0.5f, 0.f};
      price.color = c == 1 && frame >= 50 ? Color{1.f, 0.3f, 0.3f, 1.f} : Color{1.f, 1.f, 1.f, 1.f};
      list.AddScreenText({x + 75.f, 905.f}, std::to_string(30 * (c + 1)), price);
    }
    if (frame >= 80 && frame <= 84) {
      list.AddScreenQuad({0.f, 0.f, 540.f, 960.f}, {0.f, 0.f, 0.f, 0.5f});
      list.AddScreenQuad({70.f, 380.f, 400.f, 200.f}, {0.9f, 0.9f, 0.85f, 1.f});
      list.AddScreenText({90.f, 400.f}, "Welcome back", {});
    }
  }
};

TEST(SdlRendererRedrawTest, FramesDrawnInPartHaveThePixelsOfWholeFrames) {
  std::string error;
  auto partial = SoftwareCanvas::Create(error);
  ASSERT_TRUE(partial) << error;
  auto whole = SoftwareCanvas::Create(error);
  ASSERT_TRUE(whole) << error;
  whole->renderer().SetRedrawChanged(false);
  // And every triangle filled by SDL itself, not by our rasteriser.
  auto bySdl = SoftwareCanvas::Create(error);
  ASSERT_TRUE(bySdl) << error;
  bySdl->renderer().SetOwnRaster(false);
  const Battle battle;
  DrawList list;
  Camera camera;
  int inPart = 0;
  std::uint64_t pixelsInPart = 0;
  for (int frame = 0; frame < 96; ++frame) {
    SCOPED_TRACE(frame);
    battle.Build(frame, list, camera);
    partial->renderer().Draw(list, camera);
    whole->renderer().Draw(list, camera);
    bySdl->renderer().Draw(list, camera);
    ASSERT_EQ(partial->Pixels(), whole->Pixels());
    ASSERT_EQ(partial->Pixels(), bySdl->Pixels());
    const FrameStats& stats = partial->renderer().LastFrameStats();
    EXPECT_EQ(whole->renderer().LastFrameStats().redrawPixels, 540u * 960u);
    if (stats.redrawPixels < 540u * 960u) {
      ++inPart;
      pixelsInPart += stats.redrawPixels;
    }
    const bool shaking = (frame >= 40 && frame <= 42) || (frame >= 70 && frame <= 71);
    if (shaking || (frame >= 80 && frame <= 84)) {
      EXPECT_EQ(stats.redrawPixels, 540u * 960u) << "no static layer: drawn whole";
    }
  }
  // All but the first frames, those after a shake or the dialog, and the layer's remakes go in part, and
  // those draw a small share of the screen.
  EXPECT_GT(inPart, 60);
  EXPECT_LT(pixelsInPart / static_cast<std::uint64_t>(inPart), 540u * 960u / 3);
}

// Told that the target no longer holds the last frame (a window uncovered), the next frame is drawn whole.
TEST(SdlRendererRedrawTest, AForgottenFrameIsDrawnWhole) {
  std::string error;
  auto canvas = SoftwareCanvas::Create(error);
  ASSERT_TRUE(canvas) << error;
  const Battle battle;
  DrawList list;
  Camera camera;
  for (int frame = 0; frame < 8; ++frame) {
    battle.Build(frame, list, camera);
    canvas->renderer().Draw(list, camera);
  }
  EXPECT_LT(canvas->renderer().LastFrameStats().redrawPixels, 540u * 960u);
  canvas->renderer().ForgetLastFrame();
  battle.Build(8, list, camera);
  canvas->renderer().Draw(list, camera);
  EXPECT_EQ(canvas->renderer().LastFrameStats().redrawPixels, 540u * 960u);
}

// Things drifting or changing colour (so they stay out of the static layer) while one change at a time
// comes: what a part redraw must not miss, each frame against a whole redraw. Sparks are flat squares,
// triangles SDL may fill in pairs as rectangles. Then all stands still, and nothing is drawn again.
TEST(SdlRendererRedrawTest, EachKindOfChangeIsDrawnAgain) {
  std::string error;
  auto partial = SoftwareCanvas::Create(error);
  ASSERT_TRUE(partial) << error;
  auto whole = SoftwareCanvas::Create(error);
  ASSERT_TRUE(whole) << error;
  whole->renderer().SetRedrawChanged(false);
  const Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  const Mesh box = MeshBuilder::Box({0.8f, 0.8f, 0.8f});
  const Mesh ball = MeshBuilder::Sphere(0.4f, 8, 5);
  auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.f), {x, y, z}); };
  DrawList list;
  Camera camera;
  camera.SetPosition({0.f, 12.f, -12.f});
  camera.LookAt({0.f, 0.f, 0.f});
  int inPart = 0;
  for (int frame = 0; frame < 70; ++frame) {
    const char* what = frame < 10   ? "drifting"
                       : frame < 14 ? "the ball flashes"
                       : frame < 18 ? "a spark more, next to the others"
                       : frame < 22 ? "two sparks fewer"
                       : frame < 26 ? "the box gone"
                       : frame < 30 ? "a newcomer drawn before the others"
                       : frame < 40 ? "drifting again"
                                    : "standing";
    SCOPED_TRACE(std::to_string(frame) + ": " + what);
    const float drift = 0.01f * static_cast<float>(std::min(frame, 40));
    list.Clear();
    list.SetClearColor({0.42f, 0.62f, 0.3f, 1.f});
    list.AddMesh(ground, glm::mat4(1.f), {0.3f, 0.5f, 0.25f, 1.f}, -2);
    if (frame >= 26 && frame < 30) list.AddMesh(box, at(-2.f + drift, 0.4f, 4.f), {0.9f, 0.6f, 0.1f, 1.f});
    if (frame < 22 || frame >= 26) list.AddMesh(box, at(-1.f - drift, 0.4f, 0.f), {0.3f, 0.3f, 0.8f, 1.f});
    // The ball stands, only its colour changes: slowly, and flashing white.
    const Color colour =
        frame >= 10 && frame < 14 && frame % 2 == 0 ? Color{1.f, 1.f, 1.f, 1.f} : Color{0.5f + drift, 0.2f, 0.2f, 1.f};
    list.AddMesh(ball, at(1.f, 0.4f, 1.f), colour);
    const int sparks = frame >= 14 && frame < 18 ? 3 : frame >= 18 && frame < 22 ? 1 : 2;
    for (int k = 0; k < sparks; ++k)
      list.AddParticle({0.3f * static_cast<float>(k) + drift, 0.5f, -2.f}, 0.3f, {1.f, 0.9f, 0.2f, 1.f});
    partial->renderer().Draw(list, camera);
    whole->renderer().Draw(list, camera);
    ASSERT_EQ(partial->Pixels(), whole->Pixels());
    const std::uint64_t redrawn = partial->renderer().LastFrameStats().redrawPixels;
    if (frame < 40 && redrawn < 540u * 960u) ++inPart;
    if (frame >= 60) {
      EXPECT_EQ(redrawn, 0u) << "nothing changed";
    }
  }
  EXPECT_GT(inPart, 30) << "the changes are drawn in part, not whole";
}

}  // namespace
}  // namespace engine::sdl
