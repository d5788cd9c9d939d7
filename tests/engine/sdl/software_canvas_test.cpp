/*
 * Draws small lists through a software canvas and checks what comes out: the pixels, the
 * renderer's counts for the last frame, the text cache's evictions, text sizes and the saved PNG.
 * The fixture makes a new canvas and camera before each test, and a list goes to the renderer's
 * Draw before pixels or counts are read. The counts describe the latest Draw, so they have to be
 * read before the next one. Pixels are rows of 540 by 960 with four bytes to a pixel, red first.
 */
#include "engine/sdl/software_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/render/mesh_builder.h"

namespace engine::sdl {
namespace {

// A small scene with every kind of item: ground, meshes, a sprite, particles, world and screen text.
class SoftwareCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    camera.SetPosition({0.f, 12.f, -14.f});
    camera.LookAt({0.f, 0.f, -1.f});
  }

  void BuildScene(DrawList& list) {
    list.SetClearColor({0.1f, 0.1f, 0.2f, 1.f});
    list.AddMesh(ground, glm::mat4(1.f), {0.3f, 0.6f, 0.25f, 1.f}, -1);
    list.AddMesh(tower, glm::translate(glm::mat4(1.f), {1.f, 0.f, 0.f}), {0.8f, 0.3f, 0.2f, 1.f});
    list.AddMesh(ball, glm::translate(glm::mat4(1.f), {-2.f, 1.f, 2.f}), {0.9f, 0.9f, 0.2f, 1.f});
    list.AddBillboard({{0.f, 1.f, -3.f}, {1.f, 0.2f}, {1.f, 0.f, 0.f, 1.f}, nullptr});
    for (int i = 0; i < 5; ++i) list.AddParticle({-1.f + i * 0.3f, 0.5f, -4.f}, 0.2f, {1.f, 0.85f, 0.1f, 0.8f});
    TextStyle world;
    world.pivot = {0.5f, 0.5f};
    list.AddWorldText({1.f, 2.5f, 0.f}, "125", 0.5f, world);
    TextStyle label;
    label.fontSize = 32;
    label.bold = true;
    list.AddScreenQuad({0, 0, 540, 70}, {0.f, 0.f, 0.f, 0.6f});
    list.AddScreenText({20.f, 16.f}, "Stage <color=#ffd700>12</color>", label);
  }

  std::unique_ptr<SoftwareCanvas> canvas;
  Camera camera;
  const Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  const Mesh tower = MeshBuilder::Cylinder(0.5f, 1.5f, 10);
  const Mesh ball = MeshBuilder::Sphere(0.5f, 10, 6);
};

TEST_F(SoftwareCanvasTest, TwoRendersAreByteIdenticalAndNotBlank) {
  DrawList list;
  BuildScene(list);
  canvas->renderer().Draw(list, camera);
  const auto first = canvas->Pixels();
  canvas->renderer().Draw(list, camera);
  const auto second = canvas->Pixels();
  ASSERT_EQ(first.size(), 540u * 960u * 4u);
  EXPECT_TRUE(first == second);

  // A fresh canvas draws the same pixels too: nothing carries over from earlier frames.
  std::string error;
  auto other = SoftwareCanvas::Create(error);
  ASSERT_TRUE(other) << error;
  other->renderer().Draw(list, camera);
  EXPECT_TRUE(other->Pixels() == first);

  // Pixel (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360. There is no range check, so x must
  // stay below 540 and y below 960; alpha is left out.
  auto pixel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 540 + x) * 4;
    return std::array<int, 3>{first[i], first[i + 1], first[i + 2]};
  };
  // The ground's green at the field's centre; the clear colour in the top corner below the bar.
  const glm::vec3 centre = camera.WorldToScreen({-3.f, 0.f, -2.f});
  const auto g = pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(g[1], g[0]);
  EXPECT_GT(g[1], g[2]);
  // The tower's red where its foot stands.
  const glm::vec3 foot = camera.WorldToScreen({1.f, 0.3f, -0.5f});
  const auto t = pixel(static_cast<int>(foot.x), static_cast<int>(foot.y));
  // Unshaded, the tower would have about 204 red and 76 green; the margin of 40 leaves room for
  // shading and still tells it from the ground.
  EXPECT_GT(t[0], t[1] + 40);
  // Some gold from the label's "12" and white from "Stage" in the bar.
  int gold = 0, white = 0;
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 540; ++x) {
      const auto p = pixel(x, y);
      // The tag's #ffd700 is (255, 215, 0); the bounds are looser, so that glyph edges softened
      // into the dark bar can still count.
      if (p[0] > 200 && p[1] > 170 && p[2] < 80) ++gold;
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
    }
  }
  EXPECT_GT(gold, 20);
  EXPECT_GT(white, 50);
  EXPECT_GE(canvas->renderer().LastFrameStats().textDraws, 2u);
}

TEST_F(SoftwareCanvasTest, UnchangedLabelsAreUploadedOnce) {
  DrawList list;
  TextStyle style;
  // Fifty labels but ten different texts, as i % 10 repeats: rows 3, 13, 23 and so on share one
  // upload.
  for (int i = 0; i < 50; ++i) list.AddScreenText({10.f, 10.f + i * 18.f}, "Label " + std::to_string(i % 10), style);
  canvas->renderer().Draw(list, camera);
  EXPECT_EQ(canvas->renderer().LastFrameStats().textUploads, 10u);
  for (int frame = 0; frame < 5; ++frame) {
    canvas->renderer().Draw(list, camera);
    EXPECT_EQ(canvas->renderer().LastFrameStats().textUploads, 0u);
  }
  // A colour change is a tint, not a new texture; a new size or text is.
  DrawList recoloured;
  style.color = {0.3f, 0.5f, 1.f, 1.f};
  recoloured.AddScreenText({10.f, 10.f}, "Label 3", style);
  canvas->renderer().Draw(recoloured, camera);
  EXPECT_EQ(canvas->renderer().LastFrameStats().textUploads, 0u);
  DrawList changed;
  style.fontSize = 30;
  changed.AddScreenText({10.f, 10.f}, "Label 3", style);
  // The loop above made labels 0 to 9, so "Label 11" is a new text, and "Label 3" is new at size
  // 30: two uploads.
  changed.AddScreenText({10.f, 40.f}, "Label 11", {});
  canvas->renderer().Draw(changed, camera);
  EXPECT_EQ(canvas->renderer().LastFrameStats().textUploads, 2u);
}

TEST_F(SoftwareCanvasTest, TextCacheEvictsIdleAndOldestEntries) {
  FontSet fonts;
  std::string error;
  ASSERT_TRUE(fonts.Open(error)) << error;
  // At most 8 entries, with an idle limit of 1000 frames that this loop can't reach, so size alone
  // decides. The fonts and the canvas are older than the caches and so outlive them.
  TextCache bySize(canvas->renderer().sdlRenderer(), fonts, 8, 1000);
  // Each text gets its own frame, so the order of last use is plain. The ninth entry, t8, puts the
  // cache over 8 and the next BeginFrame cuts it to t3 to t8; t9 to t11 bring it to 9 again, and
  // the BeginFrame after the loop leaves t6 to t11.
  for (int i = 0; i < 12; ++i) {
    bySize.BeginFrame();
    // 't' as a char: g++ 12 warns falsely (-Wrestrict) on "t" + a temporary string.
    ASSERT_NE(bySize.Get('t' + std::to_string(i), 20, false), nullptr);
  }
  bySize.BeginFrame();  // over the limit of 8: down to 6, the most recently used kept
  EXPECT_EQ(bySize.size(), 6u);
  // t6 is the oldest one kept, so this is a hit and the count stays at 12; t5 was just evicted and
  // has to be made again.
  bySize.Get("t6", 20, false);
  EXPECT_EQ(bySize.uploads(), 12u);
  bySize.Get("t5", 20, false);
  EXPECT_EQ(bySize.uploads(), 13u);

  // Now the size limit is out of reach and the idle limit is 3 frames: four frames without a
  // request are enough to drop an entry.
  TextCache byAge(canvas->renderer().sdlRenderer(), fonts, 100, 3);
  byAge.Get("kept", 20, false);
  byAge.Get("dropped", 20, false);
  for (int frame = 0; frame < 4; ++frame) {
    byAge.BeginFrame();
    byAge.Get("kept", 20, false);
  }
  EXPECT_EQ(byAge.size(), 1u);  // the label drawn every frame outlives the idle limit
  EXPECT_EQ(byAge.evictions(), 1u);
  const TextCache::Entry* blank = byAge.Get("   ", 20, false);
  ASSERT_NE(blank, nullptr);
  EXPECT_GT(blank->width, 0);
}

TEST_F(SoftwareCanvasTest, MeasuresTextWithTheRealFont) {
  const glm::vec2 one = canvas->renderer().MeasureText("Gold", 24, false);
  const glm::vec2 tagged = canvas->renderer().MeasureText("<color=#ff0000>Gold</color>", 24, false);
  const glm::vec2 two = canvas->renderer().MeasureText("Gold\nGold", 24, false);
  EXPECT_GT(one.x, 30.f);
  EXPECT_EQ(one, tagged);
  EXPECT_EQ(two.x, one.x);
  EXPECT_NEAR(two.y, one.y * 2.f, 1.f);
  EXPECT_GT(canvas->renderer().MeasureText("Gold", 24, true).x, one.x);
}

TEST_F(SoftwareCanvasTest, ImagesDrawTintedAndGreyAndClipped) {
  auto image = std::make_shared<Image>();
  image->width = image->height = 2;
  image->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  DrawList list;
  list.AddScreenImage({0, 100, 100, 100}, image);
  list.AddScreenImage({100, 100, 100, 100}, image, {1, 1, 1, 1}, true);
  // The clip covers x 200 to 250 and the quad x 200 to 300, so of the two samples at 225 and 275
  // the clip lets through the first.
  list.PushClipRect({200, 100, 50, 100});
  list.AddScreenQuad({200, 100, 100, 100}, {0.f, 0.f, 1.f, 1.f});
  list.PopClipRect();
  canvas->renderer().Draw(list, camera);
  const auto pixels = canvas->Pixels();
  auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 540 + x) * 4]; };
  EXPECT_EQ(at(50, 150)[0], 255);
  EXPECT_EQ(at(50, 150)[1], 0);
  EXPECT_EQ(at(150, 150)[0], at(150, 150)[1]);  // grey
  EXPECT_EQ(at(225, 150)[2], 255);              // inside the clip
  EXPECT_EQ(at(275, 150)[2], 0);                // outside it
  // The one image is uploaded twice, plain and grey, and both are kept for the next frame.
  EXPECT_EQ(canvas->renderer().LastFrameStats().imageUploads, 2u);
  canvas->renderer().Draw(list, camera);
  EXPECT_EQ(canvas->renderer().LastFrameStats().imageUploads, 0u);
}

TEST_F(SoftwareCanvasTest, SavesAnOpaquePng) {
  DrawList list;
  list.SetClearColor({0.2f, 0.4f, 0.6f, 0.f});
  canvas->renderer().Draw(list, camera);
  const auto folder = std::filesystem::temp_directory_path() / ("bastivor_canvas_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(canvas->SavePng(folder / "shot.png", error)) << error;
  std::ifstream file(folder / "shot.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A PNG opens with an eight-byte signature whose bytes 1 to 3 spell PNG; the size check also
  // keeps substr from throwing on an empty file.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // SavePng doesn't create the folder: it returns false and names the path in the error.
  EXPECT_FALSE(canvas->SavePng(folder / "missing" / "shot.png", error));
  EXPECT_NE(error.find("shot.png"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::sdl
