// Fills untextured triangles straight into a 32-bit SDL surface with the very pixels SDL 2's software
// renderer gives them (its whole-pixel corners, box, clip, top-left rule and colours; blended ones by its
// blit's rule, or through a scratch surface and its blit), but span by span, no allocation per triangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/rect_fill.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine::sdl {

class TriangleRaster {
 public:
  TriangleRaster() = default;
  ~TriangleRaster();
  TriangleRaster(const TriangleRaster&) = delete;
  TriangleRaster& operator=(const TriangleRaster&) = delete;

  // Whether the surface is one this draws on: 32 bits a pixel, no lock needed, of a sane size.
  static bool TakesSurface(const SDL_Surface* surface);
  // Whether the triangle's corners lie where SDL's integer sums cannot overflow (and are numbers).
  static bool TakesTriangle(const SDL_Vertex* triangle);

  // Draws the triangle as SDL_RenderGeometry would on that surface, at scale 1 with the viewport at
  // the corner and `clip` as the surface's clip (within the surface): copied, or blended (alpha).
  // False when the scratch a blend needs cannot be had (nothing drawn then).
  bool Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* triangle, bool blend);
  // Triangles of one colour that share no pixel, blended in one go (straight onto the target, or
  // through one scratch fill and one blit): the same pixels as each blended on its own (a pixel two of
  // them share is blended once).
  bool BlendFan(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, std::size_t triangles);
  // Draws triangles that may halve rectangles as one SDL_RenderGeometry call of them would (see
  // SdlRectPairs): the pairs as SDL's blended rectangle fill, the others as triangles. False, with
  // nothing drawn, when this cannot do it as SDL does (a corner too far, SDL's fill found to blend
  // otherwise, no scratch).
  bool FillPairs(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, std::size_t triangles,
                 bool blend);
  // The rectangles' fill, which also fills the pairs of triangles SDL takes for rectangles.
  RectFill& rects() { return rects_; }

  // Blends straight onto the target, where SDL's blit is found to blend as we do (on by default);
  // off, every blend goes through the scratch and SDL's blit.
  void SetOwnBlend(bool on) {
    allowOwnBlend_ = on;
    scratchFormat_ = 0;  // asked again
  }

 private:
  // A scratch surface of the target's size in the format SDL's blend takes for it, all transparent.
  bool PrepareScratch(SDL_Surface* target);
  // Whether SDL's blit from the scratch onto the target blends every pixel as PixelBlend does.
  bool BlendsLikeSdl(SDL_Surface* target) const;

  std::vector<std::uint64_t> mask_;  // a fan's pixels, a bit each, kept to spare an allocation per fan
  SDL_Surface* scratch_ = nullptr;
  std::uint32_t scratchFormat_ = 0;
  bool allowOwnBlend_ = true;
  bool ownBlend_ = false;
  RectFill rects_;
};

}  // namespace engine::sdl
