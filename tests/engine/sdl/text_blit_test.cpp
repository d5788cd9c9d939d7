/*
 * Checks TextBlit against SDL's own software renderer: both draw the same labels on surfaces that
 * start with the same noise, and the bytes must match after each draw. The surfaces are not reset
 * between draws, so later labels blend over earlier ones, and the first mismatch ends the test.
 * Two shorter tests ask TextBlit which surfaces it will take, the question to settle before it
 * draws.
 */
#include "engine/sdl/text_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

namespace engine::sdl {
namespace {

constexpr int kWidth = 96, kHeight = 64;

// Fills the unused byte of each pixel and any row padding as well, so a later memcmp also covers
// bytes no colour is kept in. Returns null if SDL can't make the surface; otherwise the caller
// frees it.
SDL_Surface* Noise(std::uint32_t format, int width, int height, std::mt19937& random) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  if (!surface) return nullptr;
  auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
  for (int i = 0; i < surface->pitch * height; ++i) bytes[i] = static_cast<std::uint8_t>(random());
  return surface;
}

// A label's texture as the text cache makes it (white glyphs, mostly transparent or opaque, edges
// between), drawn by SDL's software renderer onto the window's format and by the blit, at places on,
// across and off the edges and under clips, in tints of every kind: the same bytes.
TEST(TextBlitTest, LabelsHaveTheBytesOfSdlsCopy) {
  std::mt19937 random(11);
  SDL_Surface* sdl = Noise(SDL_PIXELFORMAT_RGB888, kWidth, kHeight, random);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(sdl && ours);
  std::memcpy(ours->pixels, sdl->pixels, static_cast<std::size_t>(sdl->pitch) * kHeight);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
  ASSERT_TRUE(renderer) << SDL_GetError();
  TextBlit blit;
  ASSERT_TRUE(blit.Takes(ours)) << "this SDL blends labels by another rule";

  SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, 37, 19, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(glyphs);
  for (int y = 0; y < glyphs->h; ++y) {
    for (int x = 0; x < glyphs->w; ++x) {
      // About a quarter of the texels are transparent and a quarter opaque; the rest take a random
      // alpha.
      const std::uint32_t kind = random() % 4;
      const std::uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : random() % 256;
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch)[x] =
          (alpha << 24) | 0x00ffffffu;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
  ASSERT_TRUE(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 220, 0, 255}, {255, 255, 255, 90}, {30, 200, 255, 128},
                             {0, 0, 0, 255},       {255, 255, 255, 0}, {9, 9, 9, 1}};
  // With glyphs of 37 by 19, (70, 50) crosses the right and bottom edges (107 > 96, 69 > 64),
  // while (-40, -30) ends at x = -3 and misses the surface.
  const SDL_Point places[] = {{5, 7}, {-10, 3}, {70, 50}, {80, -6}, {-40, -30}, {200, 10}, {30, 45}};
  const std::optional<SDL_Rect> clips[] = {std::nullopt, SDL_Rect{10, 12, 40, 20}, SDL_Rect{0, 0, 3, 64}};
  for (const SDL_Color& tint : tints) {
    for (const SDL_Point& at : places) {
      for (const std::optional<SDL_Rect>& clip : clips) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
        const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(glyphs->w),
                            static_cast<float>(glyphs->h)};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        // SDL queues render commands; without the flush the comparison could read pixels not drawn
        // yet.
        SDL_RenderFlush(renderer);
        const SDL_Rect all{0, 0, kWidth, kHeight};
        SDL_Rect within = all;
        // The blit is given a clip already cut to the surface. SDL_IntersectRect returns false
        // when nothing overlaps, and the empty rectangle then stands for no pixels.
        if (clip && !SDL_IntersectRect(&all, &*clip, &within)) within = {0, 0, 0, 0};
        TextBlit::Draw(ours, within, glyphs, at.x, at.y, tint);
        ASSERT_EQ(std::memcmp(sdl->pixels, ours->pixels, static_cast<std::size_t>(sdl->pitch) * kHeight), 0)
            << "tint " << int{tint.r} << "," << int{tint.g} << "," << int{tint.b} << "," << int{tint.a} << " at ("
            << at.x << ", " << at.y << ")" << (clip ? " clipped" : "");
      }
    }
  }
  // The texture goes first, since destroying its renderer would free it too.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(glyphs);
  SDL_FreeSurface(sdl);
  SDL_FreeSurface(ours);
}

// Labels scaled (a world label shrinking with distance) are SDL's nearest texels too.
TEST(TextBlitTest, ScaledLabelsAreDrawnAsSdlCopiesThem) {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(window);
  TextBlit blit;
  EXPECT_TRUE(blit.TakesScaled(window)) << "this SDL scales labels by another rule";
  SDL_FreeSurface(window);
}

TEST(TextBlitTest, OtherFormatsAreLeftToSdl) {
  TextBlit blit;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(canvas);
  EXPECT_FALSE(blit.Takes(canvas));
  // A null surface gets a plain no, like the RGBA one.
  EXPECT_FALSE(blit.Takes(nullptr));
  SDL_FreeSurface(canvas);
}

}  // namespace
}  // namespace engine::sdl
