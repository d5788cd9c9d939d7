// The Renderer on an SDL_Renderer, a window's or a software surface's: the CPU pass turns the draw list
// into screen triangles, which go to SDL_RenderGeometry in painter's order, with labels from the text
// cache and images from the image cache in between. The logical screen is letterboxed into the target.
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
  glm::vec2 viewportOrigin_{0.f};  // the logical screen's corner in the target, in logical units
};

}  // namespace engine::sdl
