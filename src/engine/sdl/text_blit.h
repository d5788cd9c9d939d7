// Blends a label's glyphs (white texels with alpha, in ARGB8888, tinted when drawn) straight into the
// software renderer's xRGB surface with the very bytes SDL 2.26's blit of the label's texture gives,
// but passing over the transparent texels most of a label is.
#pragma once

#include <cstdint>

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;

namespace engine::sdl {

class TextBlit {
 public:
  // Whether this draws onto `target` as SDL does: an xRGB8888 surface, on which SDL's blit is asked,
  // once, for every tint and alpha over noise.
  bool Takes(SDL_Surface* target);

  // Blends `glyphs` with its corner at (x, y), within `clip` (within the surface), under `tint` (its
  // colour and alpha mods), as SDL_BlitSurface from a surface of those mods in SDL_BLENDMODE_BLEND would.
  static void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* glyphs, int x, int y,
                   const SDL_Color& tint);

  // Whether this also draws labels of another size than their pixels' as SDL's software renderer
  // copies them (its nearest texels, its cut of the copy to the clip), asked of it once.
  bool TakesScaled(SDL_Surface* target);
  // Copies `glyphs` onto `to` as SDL_RenderCopyF of their texture would, at scale 1 with the viewport
  // at the corner.
  static void DrawScaled(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* glyphs, const SDL_FRect& to,
                         const SDL_Color& tint);

 private:
  static bool BlendsLikeSdl();
  static bool ScalesLikeSdl();

  int verdict_ = -1;  // unasked
  int scaledVerdict_ = -1;
};

}  // namespace engine::sdl
