// The rows of a 32-bit surface's pixels, for the code that writes into SDL's surfaces itself: a row, a
// colour's bytes as one word, a colour mapped as SDL maps it, a run of pixels set to one colour, four
// pixels' lanes for blends.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

inline std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

inline const std::uint32_t* Row(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// A colour's four bytes as one word, to compare colours in one step.
inline std::uint32_t Bits(const SDL_Color& c) {
  std::uint32_t bits;
  std::memcpy(&bits, &c, sizeof bits);
  return bits;
}

// SDL_MapRGBA's own sum for a format without a palette (every one a 32-bit surface has).
inline std::uint32_t Map(const SDL_PixelFormat* f, const SDL_Color& c) {
  if (f->palette) return SDL_MapRGBA(f, c.r, c.g, c.b, c.a);
  return (static_cast<std::uint32_t>(c.r >> f->Rloss) << f->Rshift) |
         (static_cast<std::uint32_t>(c.g >> f->Gloss) << f->Gshift) |
         (static_cast<std::uint32_t>(c.b >> f->Bloss) << f->Bshift) |
         ((static_cast<std::uint32_t>(c.a >> f->Aloss) << f->Ashift) & f->Amask);
}

// Sets n > 0 pixels to one colour, four at a time (the last four overlapping the rest): the spans of
// the battle's small triangles are too short for a fill loop's run-up to pay.
inline void Paint(std::uint32_t* pixels, int n, std::uint32_t colour) {
  if (n < 4) {
    pixels[0] = colour;
    if (n > 1) pixels[1] = colour;
    if (n > 2) pixels[2] = colour;
    return;
  }
  const std::uint32_t four[4] = {colour, colour, colour, colour};
  std::uint32_t* last = pixels + n - 4;
  for (; pixels < last; pixels += 4) std::memcpy(pixels, four, sizeof four);
  std::memcpy(last, four, sizeof four);
}

// Four pixels, or eight 16-bit lanes, for the blends' sums.
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using Lanes32 = std::uint32_t __attribute__((vector_size(16)));

}  // namespace engine::sdl
