// Two like surfaces for a start-up probe that compares our pixels with SDL's: SDL draws into `sdl`,
// our code into `ours`, both starting as the same noise; Same() compares them byte for byte.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/sdl/probe_noise.h"
#include "engine/sdl/surface_rows.h"

namespace engine::sdl {

class ProbeCanvases {
 public:
  ProbeCanvases(int width, int height, std::uint32_t format)
      : sdl(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
        ours(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)) {}
  ~ProbeCanvases() {
    if (sdl) SDL_FreeSurface(sdl);
    if (ours) SDL_FreeSurface(ours);
  }
  ProbeCanvases(const ProbeCanvases&) = delete;
  ProbeCanvases& operator=(const ProbeCanvases&) = delete;

  bool ready() const { return sdl && ours; }
  // Both surfaces, row by row, the same next values of the noise (under `mask`).
  void FillNoise(ProbeNoise& noise, std::uint32_t mask = 0xffffffffu) {
    for (int y = 0; y < sdl->h; ++y) {
      for (int x = 0; x < sdl->w; ++x) Row(sdl, y)[x] = Row(ours, y)[x] = noise.Next() & mask;
    }
  }
  bool Same() const {
    for (int y = 0; y < sdl->h; ++y) {
      if (std::memcmp(Row(sdl, y), Row(ours, y), static_cast<std::size_t>(sdl->w) * 4) != 0) return false;
    }
    return true;
  }

  SDL_Surface* const sdl;
  SDL_Surface* const ours;
};

}  // namespace engine::sdl
