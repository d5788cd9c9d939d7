// Walks a run of untextured triangles as SDL 2's software renderer walks one SDL_RenderGeometry call:
// two triangles in a row that share two corners and make an upright rectangle in one colour it fills
// as that rectangle, every other triangle as a triangle, in the same order.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace engine::sdl {

class SdlRectPairs {
 public:
  // One thing SDL draws: triangle `first` alone, or `first` and the next as the rectangle `rect`
  // (the whole pixels SDL's fill covers, before any clip; none when `drawn` is false).
  struct Step {
    std::size_t first = 0;
    bool pair = false;
    bool drawn = true;
    SDL_Rect rect{0, 0, 0, 0};
  };

  SdlRectPairs(const SDL_Vertex* vertices, std::size_t triangles) : vertices_(vertices), count_(3 * triangles) {}

  // The next step, in SDL's order; false after the last.
  bool Next(Step& step);

 private:
  // As SDL numbers a corner: the previous triangle's that has the same place and colour, else its own.
  std::size_t Remap(std::size_t k) const;
  bool Same(std::size_t a, std::size_t b) const;

  static constexpr std::size_t kNone = ~std::size_t{0};
  const SDL_Vertex* vertices_;
  std::size_t count_;
  std::size_t next_ = 0;                         // the next corner to look at
  std::size_t prev_[3] = {kNone, kNone, kNone};  // the corners of the triangle waiting to be drawn
  std::size_t prevTriangle_ = 0;
};

}  // namespace engine::sdl
