/*
 * Compares the engine's rectangle fill with SDL's software renderer, byte for byte. Two surfaces
 * start with the same random pixels, and each rectangle is then drawn on both with the same
 * colour, blending and clip. Results build up from one fill to the next, so blending also meets
 * pixels that earlier fills left behind.
 */
#include "engine/sdl/rect_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

namespace engine::sdl {
namespace {

constexpr int kWidth = 128, kHeight = 96;

// The window's format and the canvas's.
const std::uint32_t kFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32};

// Rectangles filled as SDL_RenderFillRectF fills them: corners and sizes cut to whole pixels (at least
// one), on and off the surface, under clips, opaque and blended in every alpha.
TEST(RectFillTest, FilledRectanglesHaveSdlsPixels) {
  // The fixed seed repeats the same colours and clips on every run.
  std::mt19937 random(41);
  const SDL_FRect rects[] = {{10, 10, 30, 20},   {10.7f, 5.6f, 9.5f, 3.5f},  {-3.5f, -2.5f, 24, 13}, {100, 80, 60, 40},
                             {20, 20, 0, 0},     {20.9f, 30.2f, 0.4f, 0.9f}, {-50, -50, 20, 20},     {0, 0, 128, 96},
                             {5, 90, 200, 1.5f}, {64.5f, 1, -3, 5}};
  for (std::uint32_t format : kFormats) {
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(sdl && ours && renderer) << SDL_GetError();
    auto* a = static_cast<std::uint8_t*>(sdl->pixels);
    for (int i = 0; i < sdl->pitch * kHeight; ++i) a[i] = static_cast<std::uint8_t>(random());
    std::memcpy(ours->pixels, sdl->pixels, static_cast<std::size_t>(sdl->pitch) * kHeight);
    RectFill fill;
    // The rectangle, blend and clip choices repeat together every 60 rounds, so each combination
    // comes up ten times, with different alphas.
    for (int i = 0; i < 600; ++i) {
      const SDL_FRect& rect = rects[i % 10];
      const bool blend = i % 3 != 0;
      const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                        static_cast<Uint8>(i % 256)};
      std::optional<SDL_Rect> clip;
      if (i % 4 == 0)
        clip = SDL_Rect{static_cast<int>(random() % 100) - 10, static_cast<int>(random() % 80) - 10, 40, 30};
      SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
      SDL_RenderFillRectF(renderer, &rect);
      // SDL batches its drawing, so without the flush the surface might not hold the rectangle yet
      // when it is compared.
      SDL_RenderFlush(renderer);
      SDL_Rect surfaceClip{0, 0, kWidth, kHeight};
      if (clip) {
        // The clip can hang over an edge, so it is cut to the surface first: one starting at x =
        // -10 with width 40 keeps columns 0 to 29.
        const SDL_Rect all = surfaceClip;
        if (!SDL_IntersectRect(&all, &*clip, &surfaceClip)) surfaceClip = {0, 0, 0, 0};
      }
      ASSERT_TRUE(fill.Fill(ours, surfaceClip, rect, c, blend));
      // Stops at the first mismatch, since wrong pixels would carry over into every later
      // comparison.
      ASSERT_EQ(std::memcmp(sdl->pixels, ours->pixels, static_cast<std::size_t>(sdl->pitch) * kHeight), 0)
          << SDL_GetPixelFormatName(format) << " rectangle " << i << (blend ? " blended" : "")
          << (clip ? " clipped" : "");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }
}

}  // namespace
}  // namespace engine::sdl
