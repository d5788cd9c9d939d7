#include "engine/sdl/text_blit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/probe_canvases.h"
#include "engine/sdl/surface_rows.h"

namespace engine::sdl {
namespace {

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

bool TextBlit::TakesScaled(SDL_Surface* target) {
  if (!Takes(target)) return false;
  if (scaledVerdict_ < 0) scaledVerdict_ = ScalesLikeSdl() ? 1 : 0;
  return scaledVerdict_ == 1;
}

void TextBlit::DrawScaled(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* glyphs, const SDL_FRect& to,
                          const SDL_Color& tint) {
  // The renderer cuts the place to whole pixels; the same size is an ordinary blit.
  const int dx = static_cast<int>(to.x), dy = static_cast<int>(to.y);
  const int dw = static_cast<int>(to.w), dh = static_cast<int>(to.h);
  if (dw <= 0 || dh <= 0) return;
  if (dw == glyphs->w && dh == glyphs->h) {
    Draw(target, clip, glyphs, dx, dy, tint);
    return;
  }
  if (dx < 0 || dy < 0 || dx + dw > target->w || dy + dh > target->h) {
    // Across the surface's edge SDL scales the whole label into a surface of its own first (nearest
    // texels, copied), then blits that at the same size.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return;
    const std::uint32_t stepX = (static_cast<std::uint32_t>(glyphs->w) << 16) / static_cast<std::uint32_t>(dw);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(glyphs->h) << 16) / static_cast<std::uint32_t>(dh);
    for (int j = 0; j < dh; ++j) {
      const std::uint32_t* from =
          Row(glyphs, static_cast<int>((stepY / 2 + static_cast<std::uint32_t>(j) * stepY) >> 16));
      std::uint32_t* row = Row(scaled, j);
      for (int i = 0; i < dw; ++i) row[i] = from[(stepX / 2 + static_cast<std::uint32_t>(i) * stepX) >> 16];
    }
    Draw(target, clip, scaled, dx, dy, tint);
    SDL_FreeSurface(scaled);
    return;
  }
  // SDL cuts the copy to the clip in doubles, the glyphs by as much over the scale, then rounds both.
  const double scaleW = static_cast<double>(dw) / glyphs->w, scaleH = static_cast<double>(dh) / glyphs->h;
  double sx0 = 0.0, sy0 = 0.0, sx1 = glyphs->w, sy1 = glyphs->h;
  double x0 = dx - clip.x, y0 = dy - clip.y, x1 = x0 + dw, y1 = y0 + dh;
  if (x0 < 0) {
    sx0 -= x0 / scaleW;
    x0 = 0;
  }
  if (x1 > clip.w) {
    sx1 -= (x1 - clip.w) / scaleW;
    x1 = clip.w;
  }
  if (y0 < 0) {
    sy0 -= y0 / scaleH;
    y0 = 0;
  }
  if (y1 > clip.h) {
    sy1 -= (y1 - clip.h) / scaleH;
    y1 = clip.h;
  }
  x0 += clip.x;
  x1 += clip.x;
  y0 += clip.y;
  y1 += clip.y;
  const int srcX = static_cast<int>(std::round(sx0)), srcY = static_cast<int>(std::round(sy0));
  const int srcW = static_cast<int>(std::round(sx1 - sx0)), srcH = static_cast<int>(std::round(sy1 - sy0));
  const int outX = static_cast<int>(std::round(x0)), outY = static_cast<int>(std::round(y0));
  const int outW = static_cast<int>(std::round(x1 - x0)), outH = static_cast<int>(std::round(y1 - y0));
  if (outW <= 0 || outH <= 0 || srcW <= 0 || srcH <= 0) return;
  // Nearest texels, stepped in 16.16 fixed point from the copy's first.
  const std::uint32_t stepX = (static_cast<std::uint32_t>(srcW) << 16) / static_cast<std::uint32_t>(outW);
  const std::uint32_t stepY = (static_cast<std::uint32_t>(srcH) << 16) / static_cast<std::uint32_t>(outH);
  const bool colour = (tint.r & tint.g & tint.b) != 0xff, alpha = tint.a != 0xff;
  const Tinted tinted{tint.r, tint.g, tint.b, tint.a, colour, alpha};
  for (int j = 0; j < outH; ++j) {
    const std::uint32_t* from =
        Row(glyphs, srcY + static_cast<int>((stepY / 2 + static_cast<std::uint32_t>(j) * stepY) >> 16)) + srcX;
    std::uint32_t* row = Row(target, outY + j) + outX;
    for (int i = 0; i < outW; ++i) {
      row[i] = tinted.Over(from[(stepX / 2 + static_cast<std::uint32_t>(i) * stepX) >> 16], row[i]);
    }
  }
}

bool TextBlit::ScalesLikeSdl() {
  // Labels a little larger and smaller than their pixels, at whole and split places, across the edges
  // and under clips, untinted and tinted: SDL's software renderer on one surface, this on another.
  constexpr int kWidth = 120, kHeight = 80;
  ProbeCanvases canvases(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = canvases.ready() ? SDL_CreateSoftwareRenderer(canvases.sdl) : nullptr;
  SDL_Texture* texture = nullptr;
  bool same = glyphs && renderer;
  ProbeNoise noise(0x6a09e667u);
  if (same) {
    for (int py = 0; py < glyphs->h; ++py) {
      for (int px = 0; px < glyphs->w; ++px) {
        const std::uint32_t n = noise.Next(), kind = n % 3;
        Row(glyphs, py)[px] = (kind == 0 ? 0u : kind == 1 ? 0xff000000u : (n & 0xff000000u)) | 0x00ffffffu;
      }
    }
    canvases.FillNoise(noise, 0x00ffffffu);
    texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    same = texture != nullptr;
  }
  struct Copy {
    SDL_FRect to;
    SDL_Color tint;
    bool clipped;
  };
  const Copy copies[] = {
      {{5.f, 4.f, 40.f, 20.f}, {255, 255, 255, 255}, false},
      {{10.f, 30.f, 29.f, 15.f}, {250, 200, 20, 255}, false},
      {{60.3f, 7.7f, 37.6f, 19.4f}, {255, 255, 255, 180}, false},
      {{-9.f, 50.f, 45.f, 22.f}, {40, 90, 255, 230}, false},
      {{100.f, 70.f, 31.f, 16.f}, {255, 255, 255, 255}, false},
      {{20.f, 20.f, 50.f, 26.f}, {255, 255, 255, 255}, true},
      {{35.5f, 41.2f, 27.f, 13.f}, {128, 255, 128, 99}, true},
      {{2.f, 60.f, 66.f, 34.f}, {255, 255, 255, 255}, false},
  };
  const SDL_Rect clip{25, 24, 30, 23};
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (const Copy& copy : copies) {
    if (!same) break;
    SDL_SetTextureColorMod(texture, copy.tint.r, copy.tint.g, copy.tint.b);
    SDL_SetTextureAlphaMod(texture, copy.tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, copy.clipped ? &clip : nullptr);
    SDL_RenderCopyF(renderer, texture, nullptr, &copy.to);
    SDL_RenderFlush(renderer);
    DrawScaled(canvases.ours, copy.clipped ? clip : all, glyphs, copy.to, copy.tint);
    same = canvases.Same();
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (glyphs) SDL_FreeSurface(glyphs);
  return same;
}

bool TextBlit::BlendsLikeSdl() {
  // Every alpha in the glyphs (and plenty of the 0 and 255 a label is mostly made of) under tints that
  // take each of SDL's ways, over noise in every byte of the target.
  constexpr int kWidth = 256, kHeight = 24;
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0}, {200, 120, 40, 255},
                             {255, 254, 255, 255}, {30, 255, 90, 200},   {0, 0, 0, 255},     {255, 255, 255, 1},
                             {13, 77, 250, 254},   {128, 128, 128, 77}};
  SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ProbeCanvases canvases(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
  bool same = glyphs && canvases.ready();
  ProbeNoise noise(0x2545f491u);
  if (same) {
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const std::uint32_t alpha = py % 3 == 0 ? static_cast<std::uint32_t>(px) : (py % 3 == 1 ? 0u : 255u);
        Row(glyphs, py)[px] = (noise.Next() & 0x00ffffffu) | (alpha << 24);
      }
    }
  }
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (const SDL_Color& tint : tints) {
    if (!same) break;
    canvases.FillNoise(noise);
    SDL_SetSurfaceColorMod(glyphs, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(glyphs, tint.a);
    SDL_Rect to = all;
    SDL_BlitSurface(glyphs, nullptr, canvases.sdl, &to);
    Draw(canvases.ours, all, glyphs, 0, 0, tint);
    same = canvases.Same();
  }
  if (glyphs) SDL_FreeSurface(glyphs);
  return same;
}

}  // namespace engine::sdl
