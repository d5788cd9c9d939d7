#include "engine/sdl/rect_fill.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/sdl/probe_canvases.h"
#include "engine/sdl/surface_rows.h"

namespace engine::sdl {
namespace {

// SDL 2.26's blended rectangle fill on a 32-bit surface whose channels are bytes: the colour first
// multiplied by its alpha, c a / 255, then each colour byte d (255 - a) / 255 + c a / 255 and the
// alpha byte, if the format has one, d (255 - a) / 255 + a; a byte of no channel comes out 0. Two
// bytes at a time: p / 255 is (p + 1 + (p >> 8)) >> 8 for every product p of two bytes, and no sum
// leaves its 16 bits.
class RectBlend {
 public:
  RectBlend(const SDL_PixelFormat* f, const SDL_Color& c) {
    keep_ = 255u - c.a;
    const std::uint32_t a = c.a;
    add_ = ((c.r * a / 255) << f->Rshift) | ((c.g * a / 255) << f->Gshift) | ((c.b * a / 255) << f->Bshift);
    mask_ = f->Rmask | f->Gmask | f->Bmask;
    if (f->Amask) {
      add_ |= a << f->Ashift;
      mask_ |= f->Amask;
    }
  }
  std::uint32_t Over(std::uint32_t d) const {
    constexpr std::uint32_t kEven = 0x00ff00ffu;
    d &= mask_;
    std::uint32_t even = (d & kEven) * keep_, odd = ((d >> 8) & kEven) * keep_;
    even = ((even + 0x00010001u + ((even >> 8) & kEven)) >> 8) & kEven;
    odd = ((odd + 0x00010001u + ((odd >> 8) & kEven)) >> 8) & kEven;
    return add_ + even + (odd << 8);
  }
  // Blends the pixels [from, to) of a row, four at a time by the same sums in 16-bit lanes.
  void Span(std::uint32_t* row, int from, int to) const {
    const Lanes32 add = Lanes32{} + add_, mask = Lanes32{} + mask_;
    const Lanes16 keep = Lanes16{} + static_cast<std::uint16_t>(keep_);
    int px = from;
    for (; px + 4 <= to; px += 4) {
      Lanes32 d;
      std::memcpy(&d, row + px, sizeof d);
      d &= mask;
      Lanes16 even = reinterpret_cast<Lanes16>(d & 0x00ff00ffu) * keep;
      Lanes16 odd = reinterpret_cast<Lanes16>((d >> 8) & 0x00ff00ffu) * keep;
      even = (even + 1 + (even >> 8)) >> 8;
      odd = (odd + 1 + (odd >> 8)) >> 8;
      d = add + reinterpret_cast<Lanes32>(even) + (reinterpret_cast<Lanes32>(odd) << 8);
      std::memcpy(row + px, &d, sizeof d);
    }
    for (; px < to; ++px) row[px] = Over(row[px]);
  }

 private:
  std::uint32_t keep_, add_, mask_;
};

// Whether a format's channels are whole bytes (each at a byte's place), as RectBlend takes them.
bool ByteChannels(const SDL_PixelFormat* f) {
  auto byte = [](std::uint32_t mask, int shift, int loss) {
    return mask == 0xffu << shift && shift % 8 == 0 && loss == 0;
  };
  return f->BytesPerPixel == 4 && byte(f->Rmask, f->Rshift, f->Rloss) && byte(f->Gmask, f->Gshift, f->Gloss) &&
         byte(f->Bmask, f->Bshift, f->Bloss) && (f->Amask == 0 || byte(f->Amask, f->Ashift, f->Aloss));
}

// The part of `rect` within the clip and the surface, as corners; false when none is.
bool Cut(const SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& rect, int& x0, int& y0, int& x1, int& y1) {
  x0 = std::max({rect.x, clip.x, 0});
  y0 = std::max({rect.y, clip.y, 0});
  x1 = std::min({rect.x + rect.w, clip.x + clip.w, surface->w});
  y1 = std::min({rect.y + rect.h, clip.y + clip.h, surface->h});
  return x0 < x1 && y0 < y1;
}

// Blends `rect` (within the clip and the surface) as SDL's fill does.
void BlendRect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& rect, const SDL_Color& colour) {
  int x0, y0, x1, y1;
  if (!Cut(surface, clip, rect, x0, y0, x1, y1)) return;
  const RectBlend blend(surface->format, colour);
  for (int y = y0; y < y1; ++y) blend.Span(Row(surface, y), x0, x1);
}

}  // namespace

bool RectFill::Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& rect, const SDL_Color& colour,
                    bool blend) {
  const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                       std::max(static_cast<int>(rect.h), 1)};
  if (blend) return Blend(surface, clip, whole, colour);
  int x0, y0, x1, y1;
  if (!Cut(surface, clip, whole, x0, y0, x1, y1)) return true;
  const std::uint32_t mapped = Map(surface->format, colour);
  for (int y = y0; y < y1; ++y) Paint(Row(surface, y) + x0, x1 - x0, mapped);
  return true;
}

bool RectFill::Blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& rect, const SDL_Color& colour) {
  if (!Takes(surface)) return false;
  BlendRect(surface, clip, rect, colour);
  return true;
}

bool RectFill::Takes(const SDL_Surface* surface) {
  if (format_ != surface->format->format) {
    format_ = surface->format->format;
    verdict_ = ByteChannels(surface->format) && BlendsLikeSdl(format_);
  }
  return verdict_;
}

bool RectFill::BlendsLikeSdl(std::uint32_t format) {
  // Every alpha, in a spread of colours over noise in every byte (rows of five: four at a time and
  // one): SDL's software renderer on one surface, BlendRect on another.
  constexpr int kWidth = 260, kHeight = 4;
  ProbeCanvases canvases(kWidth, kHeight, format);
  SDL_Renderer* renderer = canvases.ready() ? SDL_CreateSoftwareRenderer(canvases.sdl) : nullptr;
  if (!renderer) return false;
  ProbeNoise noise(0x3c6ef372u);
  canvases.FillNoise(noise);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const SDL_Rect all{0, 0, kWidth, kHeight};
  for (int a = 0; a < 256; ++a) {
    const std::uint32_t c = noise.Next();
    const SDL_Color colour{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c >> 16),
                           static_cast<Uint8>(a)};
    const SDL_Rect rect{a, 0, 5, kHeight};
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
    BlendRect(canvases.ours, all, rect, colour);
  }
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  return canvases.Same();
}

}  // namespace engine::sdl
