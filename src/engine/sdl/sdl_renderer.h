// The Renderer on an SDL_Renderer, a window's or a software surface's: the CPU pass turns the draw list
// into screen triangles and rectangles, drawn in painter's order (rectangles filled, whole images
// copied), with labels from the text cache and images from the image cache in between. The logical
// screen is letterboxed into the target.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/geometry_pass.h"
#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  // Neither the SDL renderer nor the fonts are owned; both must outlive this.
  SdlRenderer(SDL_Renderer* renderer, FontSet& fonts);

  // Where the logical screen sits in the target; the identity for a 540 × 960 surface.
  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& letterbox() const { return letterbox_; }

  void Draw(const DrawList& list, const Camera& camera) override;
  glm::vec2 MeasureText(std::string_view text, int fontSize, bool bold) override;
  const FrameStats& LastFrameStats() const override { return stats_; }

  // Whole images at rest copied as rectangles, on the same pixels as their triangles (on by default).
  void SetCopyImages(bool copy) { copyImages_ = copy; }

  GeometryPass& pass() { return pass_; }
  TextCache& textCache() { return text_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  struct LaidRun {
    const TextCache::Entry* entry;
    Color color;
    float x, y;  // offset from the text box's top-left, in text pixels
  };
  struct LineSpan {
    std::size_t first, end;  // the runs of one line
    float width;
  };

  void ApplyClip(const std::optional<ScreenRect>& clip);
  // Copies an image rectangle as the software rasteriser would fill its triangles; false when only
  // the triangles can draw it so (cut by the clip or the screen's edge).
  bool CopyImage(const DrawCommand& command, const SDL_Vertex& tint);
  void DrawText(const DrawCommand& command);
  // Lays out runs and lines; returns the box size in text pixels.
  glm::vec2 Layout(std::string_view text, const TextStyle& style, std::vector<LaidRun>* out);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  GeometryPass pass_;
  TextCache text_;
  ImageCache images_;
  Letterbox letterbox_;
  FrameStats stats_;
  std::vector<LaidRun> runs_;
  std::vector<LineSpan> lines_;  // kept to spare an allocation per label
  std::optional<ScreenRect> currentClip_;
  bool copyImages_ = true;
  glm::vec2 viewportOrigin_{0.f};  // the logical screen's corner in the target, in logical units
};

}  // namespace engine::sdl
