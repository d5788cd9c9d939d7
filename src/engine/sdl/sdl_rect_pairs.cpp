#include "engine/sdl/sdl_rect_pairs.h"

#include <algorithm>
#include <cstdint>

#include "engine/sdl/surface_rows.h"

namespace engine::sdl {

bool SdlRectPairs::Same(std::size_t a, std::size_t b) const {
  const SDL_Vertex& p = vertices_[a];
  const SDL_Vertex& q = vertices_[b];
  return p.position.x == q.position.x && p.position.y == q.position.y && Bits(p.color) == Bits(q.color);
}

std::size_t SdlRectPairs::Remap(std::size_t k) const {
  if (prev_[0] == kNone) return k;
  for (std::size_t p : prev_) {
    if (Same(p, k)) return p;
  }
  return k;
}

bool SdlRectPairs::Next(Step& step) {
  while (next_ < count_) {
    const std::size_t i = next_;
    next_ += 3;
    const std::size_t k[3] = {Remap(i), Remap(i + 1), Remap(i + 2)};
    if (prev_[0] == kNone) {
      std::copy(k, k + 3, prev_);
      prevTriangle_ = i / 3;
      continue;
    }
    // A rectangle's two halves share exactly two corners (by SDL's numbering)...
    int shared = 0;
    for (std::size_t p : prev_) shared += p == k[0] || p == k[1] || p == k[2] ? 1 : 0;
    bool quad = shared == 2;
    std::size_t a = 0, b = 0;
    if (quad) {
      // ...the top-left and bottom-right corners SDL picks from this one...
      auto x = [&](std::size_t v) { return vertices_[v].position.x; };
      auto y = [&](std::size_t v) { return vertices_[v].position.y; };
      if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) {
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
      } else {
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
      }
      if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) {
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
      } else {
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
      }
      auto third = [&](const std::size_t* t) {
        if (t[0] != a && t[0] != b) return t[0];
        if (t[1] != a && t[1] != b) return t[1];
        return t[2];
      };
      // ...with each triangle's third corner on one of the other two corners of their box...
      auto corner = [&](std::size_t c) { return (x(a) == x(c) && y(b) == y(c)) || (y(a) == y(c) && x(b) == x(c)); };
      const std::size_t c = third(k), c2 = third(prev_);
      quad = corner(c) && corner(c2);
      // ...all four in one colour.
      const std::uint32_t colour = Bits(vertices_[a].color);
      quad = quad && Bits(vertices_[b].color) == colour && Bits(vertices_[c].color) == colour &&
             Bits(vertices_[c2].color) == colour;
    }
    step.first = prevTriangle_;
    step.pair = quad;
    step.drawn = true;
    if (quad) {
      // SDL fills the float rectangle from a to b, cut to whole pixels towards zero, at least one wide.
      const float left = vertices_[a].position.x, top = vertices_[a].position.y;
      const float width = vertices_[b].position.x - left, height = vertices_[b].position.y - top;
      step.drawn = width != 0.f && height != 0.f;
      step.rect = {static_cast<int>(left), static_cast<int>(top), std::max(static_cast<int>(width), 1),
                   std::max(static_cast<int>(height), 1)};
      prev_[0] = prev_[1] = prev_[2] = kNone;
    } else {
      std::copy(k, k + 3, prev_);
      prevTriangle_ = i / 3;
    }
    return true;
  }
  if (prev_[0] == kNone) return false;
  step.first = prevTriangle_;
  step.pair = false;
  step.drawn = true;
  prev_[0] = prev_[1] = prev_[2] = kNone;
  return true;
}

}  // namespace engine::sdl
