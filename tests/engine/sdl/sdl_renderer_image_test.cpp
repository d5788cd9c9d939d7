#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/image_cache.h"
#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

// Every texel its own colour, and when translucent its own alpha, so that a texel picked one over or a
// blend rounded otherwise shows.
ImageRef Pattern(int width, int height, bool translucent) {
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<std::uint8_t>(x * 5 + y * 29);
      p[2] = static_cast<std::uint8_t>(x * 19 ^ y * 7);
      p[3] = translucent ? static_cast<std::uint8_t>((x * 13 + y * 3) % 256) : 255;
    }
  }
  image->version = 1;
  return image;
}

int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int* pixels) {
  int largest = 0;
  *pixels = 0;
  for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
    int here = 0;
    for (int k = 0; k < 3; ++k) here = std::max(here, std::abs(a[i + k] - b[i + k]));
    if (here > 0) ++*pixels;
    largest = std::max(largest, here);
  }
  return largest;
}

// Copying a whole image as a rectangle paints exactly the pixels its two triangles did: scaled up and
// down, tinted, translucent, greyed, under a folded dimmer; and what the copy cannot land the same
// (between pixels, cut by a clip or the screen's edge) still goes as triangles.
TEST(SdlRendererImageTest, CopiedImagesPaintTheSamePixelsAsTheirTriangles) {
  const ImageRef opaque = Pattern(48, 40, false);
  const ImageRef translucent = Pattern(37, 53, true);
  const Color white{1.f, 1.f, 1.f, 1.f};
  struct Case {
    const char* what;
    ScreenRect rect;
    bool translucentImage;
    Color tint;
    bool greyscale;
    std::optional<ScreenRect> clip;
    bool dimmer;
    bool copied;
  };
  const std::vector<Case> cases = {
      {"opaque, its own size", {20, 30, 48, 40}, false, white, false, {}, false, true},
      {"opaque, scaled up", {100, 200, 131, 97}, false, white, false, {}, false, true},
      {"opaque, scaled down", {300, 500, 29, 17}, false, white, false, {}, false, true},
      {"opaque under a translucent tint", {40, 600, 90, 90}, false, {0.9f, 0.6f, 0.3f, 0.55f}, false, {}, false, true},
      {"translucent, tinted", {210, 100, 111, 159}, true, {0.4f, 0.8f, 1.f, 1.f}, false, {}, false, true},
      {"translucent, faded", {400, 700, 74, 53}, true, {1.f, 1.f, 1.f, 0.3f}, false, {}, false, true},
      {"greyed", {60, 400, 96, 80}, true, white, true, {}, false, true},
      {"under a dimmer", {250, 300, 120, 100}, true, {0.8f, 0.9f, 1.f, 0.8f}, false, {}, true, true},
      {"wholly inside its clip", {50, 50, 60, 60}, true, white, false, ScreenRect{40, 40, 100, 100}, false, true},
      {"between pixels", {20.5f, 30.25f, 61.3f, 47.7f}, true, white, false, {}, false, false},
      {"cut by its clip", {50, 50, 60, 60}, true, white, false, ScreenRect{70, 40, 100, 100}, false, false},
      {"over the screen's edge", {500, 900, 80, 90}, false, white, false, {}, false, false},
  };
  // Each way on its own surface: the software renderer keeps a texture's last tint between draws, which
  // would otherwise carry one way's tint over into the other's.
  std::string error;
  auto byTriangles = SoftwareCanvas::Create(error);
  ASSERT_TRUE(byTriangles) << error;
  auto byCopies = SoftwareCanvas::Create(error);
  ASSERT_TRUE(byCopies) << error;
  byTriangles->renderer().SetCopyImages(false);
  Camera camera;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.SetClearColor({0.2f, 0.35f, 0.25f, 1.f});
    list.AddScreenQuad({0, 0, 270, 960}, {0.6f, 0.2f, 0.3f, 1.f});  // blends show over two backgrounds
    if (c.clip) list.PushClipRect(*c.clip);
    list.AddScreenImage(c.rect, c.translucentImage ? translucent : opaque, c.tint, c.greyscale);
    if (c.clip) list.PopClipRect();
    if (c.dimmer) list.AddScreenQuad({0, 0, 540, 960}, {0.f, 0.f, 0.f, 0.6f});

    byTriangles->renderer().Draw(list, camera);
    EXPECT_EQ(byTriangles->renderer().LastFrameStats().imageCopies, 0u);
    byCopies->renderer().Draw(list, camera);
    EXPECT_EQ(byCopies->renderer().LastFrameStats().imageCopies, c.copied ? 1u : 0u);
    int pixels = 0;
    EXPECT_EQ(LargestDifference(byTriangles->Pixels(), byCopies->Pixels(), &pixels), 0) << pixels << " pixels differ";
  }
}

// A frame under a full-screen opaque panel skips the clear; what the panel leaves open must still be
// cleared, and the next frame without it shows no trace of it.
TEST(SdlRendererImageTest, TheClearIsSkippedOnlyUnderAFullScreenPanel) {
  std::string error;
  auto canvas = SoftwareCanvas::Create(error);
  ASSERT_TRUE(canvas) << error;
  Camera camera;
  DrawList panel;
  panel.SetClearColor({1.f, 0.f, 0.f, 1.f});
  panel.AddScreenQuad({0, 0, 540, 960}, {0.f, 0.f, 1.f, 1.f});
  canvas->renderer().Draw(panel, camera);
  EXPECT_EQ(canvas->Pixels()[0], 0);  // the panel, not the red clear
  EXPECT_EQ(canvas->Pixels()[2], 255);

  DrawList open;
  open.SetClearColor({1.f, 0.f, 0.f, 1.f});
  open.AddScreenQuad({0, 0, 540, 959}, {0.f, 0.f, 1.f, 1.f});  // one row short
  canvas->renderer().Draw(open, camera);
  const std::vector<std::uint8_t> pixels = canvas->Pixels();
  const std::size_t lastRow = static_cast<std::size_t>(959) * 540 * 4;
  EXPECT_EQ(pixels[lastRow], 255);
  EXPECT_EQ(pixels[lastRow + 2], 0);
}

TEST(ImageCacheTest, TellsAWhollyOpaqueImageFromOneWithAnyTranslucentPixel) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    ImageCache cache(sdl);
    auto image = std::make_shared<Image>(*Pattern(4, 4, false));
    bool opaque = false;
    ASSERT_NE(cache.Get(image, false, &opaque), nullptr);
    EXPECT_TRUE(opaque);
    ASSERT_NE(cache.Get(image, true, &opaque), nullptr);  // the grey texture too
    EXPECT_TRUE(opaque);
    image->rgba[4 * 9 + 3] = 254;  // one pixel a level short of opaque, and the image says it changed
    ++image->version;
    ASSERT_NE(cache.Get(image, false, &opaque), nullptr);
    EXPECT_FALSE(opaque);
    const ImageRef broken = std::make_shared<Image>(Image{4, 4, {1, 2, 3}, 1});
    opaque = true;
    EXPECT_EQ(cache.Get(broken, false, &opaque), nullptr);
    EXPECT_FALSE(opaque);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
