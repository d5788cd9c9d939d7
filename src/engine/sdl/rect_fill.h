// Fills rectangles in one colour straight into a 32-bit SDL surface with the very pixels SDL 2's
// software renderer's rectangle fill gives them: its whole-pixel corner and size, the clip, copied, or
// blended by its blended fill's rule (asked of SDL once a format).
#pragma once

#include <cstdint>

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace engine::sdl {

class RectFill {
 public:
  // Fills `rect` as SDL_RenderFillRectF would on that surface (at scale 1, the viewport at the corner,
  // `clip` as the surface's clip): its corner and size cut to whole pixels, at least one; copied, or
  // blended. False, with nothing drawn, when SDL's blended fill is found to blend otherwise.
  bool Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& rect, const SDL_Color& colour, bool blend);
  // Blends the whole pixels of `rect` as SDL's blended fill does; false, nothing drawn, as above.
  bool Blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Rect& rect, const SDL_Color& colour);
  // Whether SDL's blended fill on a surface of this one's format blends as this does.
  bool Takes(const SDL_Surface* surface);

 private:
  static bool BlendsLikeSdl(std::uint32_t format);

  std::uint32_t format_ = 0;  // the format verdict_ is of
  bool verdict_ = false;
};

}  // namespace engine::sdl
