#include "engine/sdl/text_blit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::sdl {
namespace {

std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

const std::uint32_t* Row(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Untinted, SDL blends a texel with alpha a (neither 0 nor 255) onto the target as each byte
// (s a >> 8) + (d (255 - a) >> 8), the target's fourth byte as if the texel's were 255; at 0 it leaves
// the target, at 255 copies the texel. Two bytes at a time: no product or sum leaves its 16 bits.
std::uint32_t Untinted(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  constexpr std::uint32_t kEven = 0x00ff00ffu;
  const std::uint32_t keep = 255 - a;
  const std::uint32_t full = s | 0xff000000u;
  auto scaled = [](std::uint32_t v, std::uint32_t by) {
    return ((((v & kEven) * by) >> 8) & kEven) | (((((v >> 8) & kEven) * by) >> 8) & kEven) << 8;
  };
  return scaled(full, a) + scaled(d, keep);
}

// Tinted, SDL works in whole divisions by 255: the texel's colour times the tint's, its alpha times
// the tint's alpha, the colour times that alpha below 255, then each byte c + (255 - a) d / 255, the
// fourth byte 0. At alpha 0 that leaves the colour bytes as they were.
struct Tinted {
  std::uint32_t r, g, b, a;
  bool colour, alpha;

  std::uint32_t Over(std::uint32_t s, std::uint32_t d) const {
    std::uint32_t sa = s >> 24;
    if (alpha) sa = sa * a / 255;
    if (sa == 0) return d & 0x00ffffffu;
    std::uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if (colour) {
      sr = sr * r / 255;
      sg = sg * g / 255;
      sb = sb * b / 255;
    }
    if (sa < 255) {
      sr = sr * sa / 255;
      sg = sg * sa / 255;
      sb = sb * sa / 255;
    }
    const std::uint32_t keep = 255 - sa;
    const std::uint32_t dr = sr + keep * ((d >> 16) & 0xff) / 255;
    const std::uint32_t dg = sg + keep * ((d >> 8) & 0xff) / 255;
    const std::uint32_t db = sb + keep * (d & 0xff) / 255;
    return (dr << 16) | (dg << 8) | db;
  }
};

}  // namespace

bool TextBlit::Takes(SDL_Surface* target) {
  if (!target || !target->format || target->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target))
    return false;
  if (verdict_ < 0) verdict_ = BlendsLikeSdl() ? 1 : 0;
  return verdict_ == 1;
}

void TextBlit::Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* glyphs, int x, int y,
                    const SDL_Color& tint) {
  // SDL's blit cuts the copy to the clip, moving its start in the glyphs by as much.
  const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
  const int x1 = std::min(x + glyphs->w, clip.x + clip.w), y1 = std::min(y + glyphs->h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const bool colour = (tint.r & tint.g & tint.b) != 0xff, alpha = tint.a != 0xff;
  const Tinted tinted{tint.r, tint.g, tint.b, tint.a, colour, alpha};
  for (int py = y0; py < y1; ++py) {
    const std::uint32_t* from = Row(glyphs, py - y) + (x0 - x);
    std::uint32_t* to = Row(target, py) + x0;
    const int n = x1 - x0;
    if (!colour && !alpha) {
      for (int i = 0; i < n; ++i) to[i] = Untinted(from[i], to[i]);
    } else {
      for (int i = 0; i < n; ++i) to[i] = tinted.Over(from[i], to[i]);
    }
  }
}

bool TextBlit::BlendsLikeSdl() {
  // Every alpha in the glyphs (and plenty of the 0 and 255 a label is mostly made of) under tints that
  // take each of SDL's ways, over noise in every byte of the target.
  constexpr int kWidth = 256, kHeight = 24;
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0}, {200, 120, 40, 255},
                             {255, 254, 255, 255}, {30, 255, 90, 200},   {0, 0, 0, 255},     {255, 255, 255, 1},
                             {13, 77, 250, 254},   {128, 128, 128, 77}};
  SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  bool same = glyphs && sdl && ours;
  std::uint32_t noise = 0x2545f491u;
  auto next = [&] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
  };
  if (same) {
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const std::uint32_t alpha = py % 3 == 0 ? static_cast<std::uint32_t>(px) : (py % 3 == 1 ? 0u : 255u);
        Row(glyphs, py)[px] = (next() & 0x00ffffffu) | (alpha << 24);
      }
    }
  }
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (const SDL_Color& tint : tints) {
    if (!same) break;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) Row(sdl, py)[px] = Row(ours, py)[px] = next();
    }
    SDL_SetSurfaceColorMod(glyphs, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(glyphs, tint.a);
    SDL_Rect to = all;
    SDL_BlitSurface(glyphs, nullptr, sdl, &to);
    Draw(ours, all, glyphs, 0, 0, tint);
    for (int py = 0; py < kHeight && same; ++py) same = std::memcmp(Row(sdl, py), Row(ours, py), kWidth * 4) == 0;
  }
  if (glyphs) SDL_FreeSurface(glyphs);
  if (sdl) SDL_FreeSurface(sdl);
  if (ours) SDL_FreeSurface(ours);
  return same;
}

}  // namespace engine::sdl
