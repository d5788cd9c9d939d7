// The Renderer on an SDL_Renderer, a window's or a software surface's: the CPU pass turns the draw list
// into screen triangles and rectangles, drawn in painter's order (rectangles filled, whole images
// copied), with labels from the text cache and images from the image cache in between. The logical
// screen is letterboxed into the target. On a target that keeps its pixels, only what changed is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/geometry_pass.h"
#include "engine/render/letterbox.h"
#include "engine/render/redraw_region.h"
#include "engine/render/renderer.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/text_blit.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/triangle_raster.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;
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
  // The surface a software renderer made on a surface draws into (a window's it finds itself), so that
  // untextured triangles can be filled straight into its pixels.
  void SetTargetSurface(SDL_Surface* surface) { targetSurface_ = surface; }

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
  // Over the static layer, on a target that keeps its pixels between frames (SDL's software renderer:
  // a window's surface or a canvas), only the parts that changed are drawn again, under clips (on by
  // default; the same pixels). A GPU renderer's back buffer is not kept, so it always draws whole.
  void SetRedrawChanged(bool on) { redrawChanged_ = on; }
  // Translucent flat fans (shadows) blended in one copy each, not triangle by triangle (on by default;
  // the same pixels).
  void SetBlendFans(bool on) { blendFans_ = on; }
  // Untextured triangles filled by our own rasteriser straight into the software renderer's surface,
  // not by SDL (on by default; the same pixels).
  void SetOwnRaster(bool on) { ownRaster_ = on; }
  // The target no longer holds the last frame (a window uncovered or drawn on by someone else): the next
  // frame is drawn whole.
  void ForgetLastFrame() { haveLast_ = false; }

  GeometryPass& pass() { return pass_; }
  TextCache& textCache() { return text_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  struct LaidRun {
    const TextCache::Entry* entry;
    Color color;
    float x, y;      // offset from the text box's top-left, in text pixels
    ScreenRect dst;  // where it lands on the screen, once placed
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
  void DrawOne(const DrawCommand& command, const SDL_Vertex* vertices);
  // A texture of the target's size for the static layer; false when none can be had.
  bool PrepareLayerTexture();
  // Draws the static layer into its texture again if its content or the fit changed.
  void UpdateStaticLayer(const FrameGeometry& layer, std::uint64_t revision);
  // Copies the static layer over the whole target, first redrawing it if its content changed.
  void DrawStaticLayer(const FrameGeometry& layer, std::uint64_t revision, bool covered);
  // sdl_renderer_redraw.cpp: which parts of the frame to draw again, and drawing only those.
  void FindChanges(const FrameGeometry& geometry, bool comparable);
  RedrawRegion::Box BoundsOf(const DrawCommand& command, const SDL_Vertex* vertices);
  static std::uint64_t KeyOf(const DrawCommand& command, const SDL_Vertex* vertices);
  // A command as one piece of the frame (the interface's, or a label or picture of the world's).
  void AddWholeCommand(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices);
  // The world's untextured triangles in pieces of a few triangles (see TriangleUnit).
  void AddWorldUnits(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices);
  // The triangle units of an untextured command, with their boxes, for drawing it in part.
  void AddUnits(const DrawCommand& command, const SDL_Vertex* vertices);
  void DrawChanged(const FrameGeometry& geometry);
  void DrawTrianglesIn(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices,
                       const RedrawRegion::Box& rect);
  // The SDL clip: the command's own, within the rectangle being redrawn.
  void SetSdlClip();
  // Copies an image rectangle as the software rasteriser would fill its triangles; false when only
  // the triangles can draw it so (cut by the clip or the screen's edge).
  bool CopyImage(const DrawCommand& command, const SDL_Vertex& tint);
  void DrawText(const DrawCommand& command);
  // sdl_renderer_fans.cpp: untextured triangles, the translucent fans among them blended whole.
  void DrawUntextured(const SDL_Vertex* vertices, int count, bool opaque);
  // How many triangles from `vertices` (of `triangles`) make a flat fan that covers no pixel twice; 1
  // when the first starts none.
  static std::size_t FanLength(const SDL_Vertex* vertices, std::size_t triangles);
  bool PrepareFanTexture();
  void BlendFan(const SDL_Vertex* vertices, std::size_t triangles);
  // The surface SDL would draw the next triangles into and its clip there, when our rasteriser can
  // stand in for SDL's: the software renderer on its own surface, unscaled, the viewport at the corner.
  SDL_Surface* DirectTarget(SDL_Rect& clip);
  void FillDirect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int count, bool opaque);
  // Lays out a text command into runs_ and places each run on the screen's pixel grid, as it is both
  // drawn and bounded for redraws. False when the command has no text.
  bool PlaceText(const DrawCommand& command);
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
  bool blendFans_ = true;
  SDL_Texture* fanTexture_ = nullptr;  // the fans' scratch, of the target's size
  int fanWidth_ = 0, fanHeight_ = 0;
  bool ownRaster_ = true;
  SDL_Surface* targetSurface_ = nullptr;
  SDL_Surface* frameSurface_ = nullptr;  // this frame's, or null when SDL fills every triangle
  TriangleRaster raster_;
  TextBlit textBlit_;
  // Only what changed drawn again: whether the target keeps its pixels, and what the last frame was.
  bool redrawChanged_ = true;
  bool targetKeepsPixels_ = false;
  bool haveLast_ = false;
  std::uint64_t lastRevision_ = 0;
  bool lastCopyImages_ = true;
  RedrawRegion region_;
  std::vector<RedrawRegion::Box> boxes_;  // per command of the frame
  // A run of an untextured command's triangles whose pixels depend on nothing else in the command: a run
  // of triangles that may halve rectangles (SDL pairs those only among themselves, starting afresh after
  // any other triangle), or one other triangle.
  struct TriangleUnit {
    std::uint32_t first, end;  // vertices
    bool halves;
    RedrawRegion::Box box;
  };
  std::vector<TriangleUnit> units_;  // the frame's first unitCount_
  std::size_t unitCount_ = 0;
  std::vector<std::uint32_t> firstUnit_;  // per command and one more: its units, to the next command's
  // The frame's vertices kept for the next, which finds its unchanged pieces by comparing with them.
  std::vector<GeometryVertex> lastVertices_;
  std::optional<RedrawRegion::Box> redrawing_;
  std::vector<GeometryVertex> picked_;  // the triangles of a command that reach the rectangle being redrawn
  glm::vec2 viewportOrigin_{0.f};       // the logical screen's corner in the target, in logical units
};

}  // namespace engine::sdl
