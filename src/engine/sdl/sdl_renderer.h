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
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  // Neither the SDL renderer nor the fonts are owned; both must outlive this.
  SdlRenderer(SDL_Renderer* renderer, FontSet& fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // The target's pixel format (an SDL_PixelFormatEnum), which the static layer is kept in so that
  // copying it changes no pixel.
  void SetTargetFormat(std::uint32_t format) { targetFormat_ = format; }

  // Where the logical screen sits in the target; the identity for a 540 × 960 surface.
  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& letterbox() const { return letterbox_; }

  void Draw(const DrawList& list, const Camera& camera) override;
  glm::vec2 MeasureText(std::string_view text, int fontSize, bool bold) override;
  const FrameStats& LastFrameStats() const override { return stats_; }

  // Whole images at rest copied as rectangles, on the same pixels as their triangles (on by default).
  void SetCopyImages(bool copy) { copyImages_ = copy; }
  // What does not move drawn once into a texture and copied each frame (on by default; the same pixels).
  void SetStaticLayer(bool keep) { staticLayer_ = keep; }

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
  // Clears the target when `paint` (bars black, the logical screen in `clear` unless covered) and sets
  // the letterbox's scale and viewport.
  void BeginScreen(Color clear, bool covered, bool paint = true);
  void DrawCommands(const FrameGeometry& geometry);
  // A texture of the target's size for the static layer; false when none can be had.
  bool PrepareLayerTexture();
  // Copies the static layer over the whole target, first redrawing it if its content changed.
  void DrawStaticLayer(const FrameGeometry& layer, std::uint64_t revision, bool covered);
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
  bool staticLayer_ = true;
  std::uint32_t targetFormat_ = 0;
  SDL_Texture* layerTexture_ = nullptr;
  int layerWidth_ = 0, layerHeight_ = 0;
  std::uint64_t layerRevision_ = 0;  // 0: nothing drawn in it
  Letterbox layerLetterbox_;
  glm::vec2 viewportOrigin_{0.f};  // the logical screen's corner in the target, in logical units
};

}  // namespace engine::sdl
