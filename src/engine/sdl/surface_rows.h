// The pixels of one row of a 32-bit surface, for the code that writes into SDL's surfaces itself.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine::sdl {

inline std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

inline const std::uint32_t* Row(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

}  // namespace engine::sdl
