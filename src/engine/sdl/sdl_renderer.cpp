#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/color.h"
#include "engine/render/rich_text.h"

namespace engine::sdl {

static_assert(sizeof(GeometryVertex) == sizeof(SDL_Vertex), "GeometryVertex must match SDL_Vertex");
static_assert(offsetof(GeometryVertex, r) == offsetof(SDL_Vertex, color), "GeometryVertex must match SDL_Vertex");
static_assert(offsetof(GeometryVertex, u) == offsetof(SDL_Vertex, tex_coord), "GeometryVertex must match SDL_Vertex");

namespace {

// A label's texture is whole pixels. Placed between target pixels (a centred label of odd width lands
// on x.5), every pixel centre falls on a texel edge, and a nearest-sampling GPU renderer takes the texel
// on one side or the other column by column: the label shows a faint copy of itself a pixel over. Put
// on the target's own pixel grid, it is copied texel for texel by every renderer alike.
float OnPixelGrid(float logical, float viewportOrigin, float scale) {
  return std::round((viewportOrigin + logical) * scale) / scale - viewportOrigin;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts), text_(renderer, fonts), images_(renderer) {
  // SDL's software renderer draws straight into the window's surface or the canvas, which keep what
  // was drawn; a GPU renderer's back buffer holds nothing certain after a present.
  SDL_RendererInfo info;
  targetKeepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  if (layerTexture_) SDL_DestroyTexture(layerTexture_);
  if (fanTexture_) SDL_DestroyTexture(fanTexture_);
}

void SdlRenderer::Draw(const DrawList& list, const Camera& camera) {
  pass_.SetStaticLayer(staticLayer_);
  const FrameGeometry* geometry = &pass_.Build(list, camera);
  if (geometry->staticLayer && !PrepareLayerTexture()) {
    // Without a texture to draw into, every frame is drawn whole.
    staticLayer_ = false;
    pass_.SetStaticLayer(false);
    geometry = &pass_.Build(list, camera);
  }
  stats_ = geometry->stats;
  const std::uint64_t textUploadsBefore = text_.uploads();
  const std::uint64_t imageUploadsBefore = images_.uploads();
  text_.BeginFrame();
  images_.Sweep();

  // Under a full-screen opaque panel that meets the target's edges the clear would only be painted over.
  const bool covered = geometry->screenCovered && letterbox_.offset() == glm::vec2(0.f);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Only on whole pixels of the logical screen do the clips of the parts fall exactly where they must.
  const bool onPixels = letterbox_.scale() == 1.f && letterbox_.offset() == glm::vec2(0.f) &&
                        letterbox_.logicalSize() == glm::vec2(static_cast<float>(width), static_cast<float>(height));
  const bool tracked = redrawChanged_ && targetKeepsPixels_ && onPixels;
  // The surface SDL's software renderer draws into: the canvas's, or the window's (which SDL makes
  // anew when the window changes size, and does not draw into while the window is hidden).
  frameSurface_ = nullptr;
  if (ownRaster_ && targetKeepsPixels_ && onPixels) {
    SDL_Surface* surface = targetSurface_;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
      const bool hidden = (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
      surface = hidden ? nullptr : SDL_GetWindowSurface(window);
    }
    if (TriangleRaster::TakesSurface(surface) && surface->w == width && surface->h == height) frameSurface_ = surface;
  }
  if (tracked) {
    FindChanges(*geometry, haveLast_ && geometry->staticLayer && geometry->staticRevision == lastRevision_ &&
                               copyImages_ == lastCopyImages_);
  }
  if (tracked && !region_.whole()) {
    UpdateStaticLayer(*geometry->staticLayer, geometry->staticRevision);
    BeginScreen(geometry->clearColor, true, false);
    DrawChanged(*geometry);
  } else {
    if (geometry->staticLayer) {
      DrawStaticLayer(*geometry->staticLayer, geometry->staticRevision, covered);
    } else {
      BeginScreen(geometry->clearColor, covered);
    }
    DrawCommands(*geometry);
    stats_.redrawRects = 1;
    stats_.redrawPixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  }
  ApplyClip(std::nullopt);
  haveLast_ = tracked;
  lastRevision_ = geometry->staticLayer ? geometry->staticRevision : 0;
  lastCopyImages_ = copyImages_;
  stats_.textUploads = text_.uploads() - textUploadsBefore;
  stats_.imageUploads = images_.uploads() - imageUploadsBefore;
}

void SdlRenderer::BeginScreen(Color clear, bool covered, bool paint) {
  // Bars (if any) black, over the whole target; then the logical screen in the clear colour.
  const bool bars = letterbox_.offset().x >= 0.5f || letterbox_.offset().y >= 0.5f;
  SDL_RenderSetScale(renderer_, 1.f, 1.f);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  } else {
    SDL_SetRenderDrawColor(renderer_, ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255);
  }
  if (paint && !covered) SDL_RenderClear(renderer_);
  const float scale = letterbox_.scale();
  const glm::vec2 offset = letterbox_.offset() / scale;
  const glm::vec2 logical = letterbox_.logicalSize();
  SDL_RenderSetScale(renderer_, scale, scale);
  const SDL_Rect viewport{static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
                          static_cast<int>(logical.x), static_cast<int>(logical.y)};
  SDL_RenderSetViewport(renderer_, &viewport);
  viewportOrigin_ = {static_cast<float>(viewport.x), static_cast<float>(viewport.y)};
  if (paint && bars) {
    SDL_SetRenderDrawColor(renderer_, ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_FRect screen{0.f, 0.f, logical.x, logical.y};
    SDL_RenderFillRectF(renderer_, &screen);
  }
  currentClip_.reset();
}

bool SdlRenderer::PrepareLayerTexture() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (layerTexture_ && width == layerWidth_ && height == layerHeight_) return true;
  if (layerTexture_) SDL_DestroyTexture(layerTexture_);
  layerRevision_ = 0;
  const std::uint32_t format = targetFormat_ ? targetFormat_ : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
  layerTexture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  layerWidth_ = width;
  layerHeight_ = height;
  return layerTexture_ != nullptr;
}

void SdlRenderer::UpdateStaticLayer(const FrameGeometry& layer, std::uint64_t revision) {
  const bool sameFit = layerLetterbox_.scale() == letterbox_.scale() &&
                       layerLetterbox_.offset() == letterbox_.offset() &&
                       layerLetterbox_.logicalSize() == letterbox_.logicalSize();
  if (revision != layerRevision_ || !sameFit) {
    // Drawn as the frame itself would draw it, on the same pixels of a target of the same size.
    SDL_SetRenderTarget(renderer_, layerTexture_);
    BeginScreen(layer.clearColor, false);
    DrawCommands(layer);
    SDL_SetRenderTarget(renderer_, nullptr);
    layerRevision_ = revision;
    layerLetterbox_ = letterbox_;
  }
}

void SdlRenderer::DrawStaticLayer(const FrameGeometry& layer, std::uint64_t revision, bool covered) {
  UpdateStaticLayer(layer, revision);
  SDL_RenderSetScale(renderer_, 1.f, 1.f);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!covered) {
    SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layerTexture_, nullptr, nullptr);
  }
  BeginScreen(layer.clearColor, true, false);
}

void SdlRenderer::DrawCommands(const FrameGeometry& geometry) {
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(geometry.vertices.data());
  for (const DrawCommand& command : geometry.commands) DrawOne(command, vertices);
}

void SdlRenderer::DrawOne(const DrawCommand& command, const SDL_Vertex* vertices) {
  ApplyClip(command.clip);
  if (command.kind == DrawCommandKind::Text) {
    DrawText(command);
    return;
  }
  if (command.vertexCount == 0) return;
  if (command.kind == DrawCommandKind::Rect) {
    // Filled as a rectangle: the software renderer's rectangle fill is far cheaper than its triangles.
    const SDL_Vertex& colour = vertices[command.firstVertex];
    const SDL_FRect rect{command.rect.x, command.rect.y, command.rect.width, command.rect.height};
    SDL_Rect clip;
    if (SDL_Surface* direct = frameSurface_ ? DirectTarget(clip) : nullptr) {
      SDL_RenderFlush(renderer_);  // what SDL was given before lands first
      if (raster_.rects().Fill(direct, clip, rect, colour.color, !command.opaque)) return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.color.r, colour.color.g, colour.color.b, colour.color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  if (command.kind == DrawCommandKind::ImageRect && copyImages_ && CopyImage(command, vertices[command.firstVertex]))
    return;
  SDL_Texture* texture = command.image ? images_.Get(command.image, command.greyscale) : nullptr;
  if (command.image && !texture) return;
  if (!texture) {
    DrawUntextured(vertices + command.firstVertex, static_cast<int>(command.vertexCount), command.opaque);
    return;
  }
  // The tint is in the vertices; a copy of the same image may have left its own on the texture.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices + command.firstVertex, static_cast<int>(command.vertexCount), nullptr,
                     0);
}

bool SdlRenderer::CopyImage(const DrawCommand& command, const SDL_Vertex& tint) {
  const ScreenRect& r = command.rect;
  if (!(r.width > 0.f) || !(r.height > 0.f)) return true;
  // The copy lands where the triangles did only from whole target pixels: between pixels the
  // rasteriser picks its texels by the corners' fractions, a texel off the copy's here and there. So
  // an image in motion (a dialog growing in) keeps the triangles; one at rest is copied.
  const float scale = letterbox_.scale();
  const float corners[4] = {r.x * scale, r.y * scale, (r.x + r.width) * scale, (r.y + r.height) * scale};
  int whole[4];
  for (int i = 0; i < 4; ++i) {
    const float rounded = std::round(corners[i]);
    if (std::abs(corners[i] - rounded) > 1e-3f) return false;
    whole[i] = static_cast<int>(rounded);
  }
  const auto [x0, y0, x1, y1] = whole;
  if (x1 <= x0 || y1 <= y0) return true;
  // A copy cut by the clip or the screen's edge resamples what is left by its own rounding, a texel off
  // the triangles' here and there; the few images on an edge keep the triangles.
  ScreenRect area{0.f, 0.f, letterbox_.logicalSize().x, letterbox_.logicalSize().y};
  if (currentClip_) {
    const float cx0 = std::max(area.x, std::floor(currentClip_->x));
    const float cy0 = std::max(area.y, std::floor(currentClip_->y));
    const float cx1 = std::min(area.x + area.width, std::ceil(currentClip_->x + currentClip_->width));
    const float cy1 = std::min(area.y + area.height, std::ceil(currentClip_->y + currentClip_->height));
    area = {cx0, cy0, cx1 - cx0, cy1 - cy0};
  }
  constexpr float kSlack = 1e-3f;
  if (x0 < (area.x - kSlack) * scale || y0 < (area.y - kSlack) * scale || x1 > (area.x + area.width + kSlack) * scale ||
      y1 > (area.y + area.height + kSlack) * scale)
    return false;

  bool opaqueImage = false;
  SDL_Texture* texture = images_.Get(command.image, command.greyscale, &opaqueImage);
  if (!texture) return true;
  SDL_SetTextureColorMod(texture, tint.color.r, tint.color.g, tint.color.b);
  SDL_SetTextureAlphaMod(texture, tint.color.a);
  // Blending a fully opaque pixel leaves exactly its colour: a plain copy is the same and far cheaper.
  SDL_SetTextureBlendMode(texture, opaqueImage && tint.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A quarter pixel in, so that the renderer's own cut to whole pixels cannot round a corner down.
  const float nudge = scale == 1.f ? 0.f : 0.25f;
  const SDL_FRect dst{(static_cast<float>(x0) + nudge) / scale, (static_cast<float>(y0) + nudge) / scale,
                      (static_cast<float>(x1 - x0) + nudge) / scale, (static_cast<float>(y1 - y0) + nudge) / scale};
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  ++stats_.imageCopies;
  return true;
}

void SdlRenderer::ApplyClip(const std::optional<ScreenRect>& clip) {
  if (clip == currentClip_) return;
  currentClip_ = clip;
  SetSdlClip();
}

void SdlRenderer::SetSdlClip() {
  if (!currentClip_ && !redrawing_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  RedrawRegion::Box box = redrawing_ ? *redrawing_ : RedrawRegion::Box{-1000000, -1000000, 1000000, 1000000};
  if (currentClip_) {
    const ScreenRect& clip = *currentClip_;
    box = box.Intersect({static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                         static_cast<int>(std::ceil(clip.x + clip.width)),
                         static_cast<int>(std::ceil(clip.y + clip.height))});
  }
  // An empty clip must hide everything, but SDL reads a zero-sized rect as "no clip".
  const SDL_Rect rect{box.x0, box.y0, std::max(1, box.x1 - box.x0), std::max(1, box.y1 - box.y0)};
  const SDL_Rect nowhere{-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, box.empty() ? &nowhere : &rect);
}

glm::vec2 SdlRenderer::Layout(std::string_view text, const TextStyle& style, std::vector<LaidRun>* out) {
  const int size = style.fontSize;
  const float lineSkip = static_cast<float>(text_.LineSkip(size, style.bold));
  float x = 0.f, y = 0.f, width = 0.f;
  // Each line sits in the box as the pivot says: a centred label centres every line, not the block.
  lines_.clear();
  std::size_t lineFirst = 0;
  auto endLine = [&] {
    if (out) lines_.push_back({lineFirst, out->size(), x});
    lineFirst = out ? out->size() : 0;
  };
  auto layRun = [&](std::string_view rest, Color color) {
    while (true) {
      const std::size_t newline = rest.find('\n');
      const std::string_view piece = rest.substr(0, newline);
      if (!piece.empty()) {
        if (const TextCache::Entry* entry = text_.Get(piece, size, style.bold)) {
          if (out) out->push_back({entry, color, x, y, {}});
          x += static_cast<float>(entry->width);
        }
      }
      width = std::max(width, x);
      if (newline == std::string_view::npos) break;
      rest.remove_prefix(newline + 1);
      endLine();
      x = 0.f;
      y += lineSkip;
    }
  };
  // Most labels carry no tags; those are laid out without parsing or copying.
  if (style.richText && text.find('<') != std::string_view::npos) {
    for (const TextRun& run : RichText::Parse(text, style.color)) layRun(run.text, run.color);
  } else {
    layRun(text, style.color);
  }
  endLine();
  if (out && style.pivot.x > 0.f) {
    for (const LineSpan& line : lines_) {
      const float shift = (width - line.width) * style.pivot.x;
      for (std::size_t i = line.first; i < line.end; ++i) (*out)[i].x += shift;
    }
  }
  return {width, y + lineSkip};
}

bool SdlRenderer::PlaceText(const DrawCommand& command) {
  if (!command.text || !command.style) return false;
  const TextStyle& style = *command.style;
  runs_.clear();
  const glm::vec2 box = Layout(*command.text, style, &runs_);
  const float lineSkip = static_cast<float>(text_.LineSkip(style.fontSize, style.bold));
  const float scale = command.lineHeight > 0.f ? command.lineHeight / lineSkip : 1.f;
  const float left = command.x - style.pivot.x * box.x * scale;
  const float top = command.y - style.pivot.y * box.y * scale;
  const float pixels = letterbox_.scale();
  for (LaidRun& run : runs_) {
    run.dst = {OnPixelGrid(left + run.x * scale, viewportOrigin_.x, pixels),
               OnPixelGrid(top + run.y * scale, viewportOrigin_.y, pixels),
               static_cast<float>(run.entry->width) * scale, static_cast<float>(run.entry->height) * scale};
  }
  return true;
}

void SdlRenderer::DrawText(const DrawCommand& command) {
  if (!PlaceText(command)) return;
  // Straight into the software renderer's surface, where that blends (and scales) as SDL's copy would.
  SDL_Rect clip;
  SDL_Surface* direct = frameSurface_ && textBlit_.Takes(frameSurface_) ? DirectTarget(clip) : nullptr;
  const bool scaled = direct && textBlit_.TakesScaled(direct);
  bool flushed = false;
  for (const LaidRun& run : runs_) {
    if (!run.entry->texture) continue;
    const SDL_Color tint{ColorByte(run.color.r * command.shade), ColorByte(run.color.g * command.shade),
                         ColorByte(run.color.b * command.shade), ColorByte(run.color.a)};
    const SDL_FRect dst{run.dst.x, run.dst.y, run.dst.width, run.dst.height};
    // Without the scaled rule, only a copy texel for texel at a whole pixel.
    const bool whole = run.dst.x == std::floor(run.dst.x) && run.dst.y == std::floor(run.dst.y) &&
                       run.dst.width == static_cast<float>(run.entry->width) &&
                       run.dst.height == static_cast<float>(run.entry->height);
    if (direct && run.entry->glyphs && (scaled || whole)) {
      // What SDL was given before lands first.
      if (!flushed) SDL_RenderFlush(renderer_);
      flushed = true;
      TextBlit::DrawScaled(direct, clip, run.entry->glyphs, dst, tint);
      continue;
    }
    SDL_SetTextureColorMod(run.entry->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(run.entry->texture, tint.a);
    SDL_RenderCopyF(renderer_, run.entry->texture, nullptr, &dst);
  }
  ++stats_.textDraws;
}

glm::vec2 SdlRenderer::MeasureText(std::string_view text, int fontSize, bool bold) {
  TextStyle style;
  style.fontSize = fontSize;
  style.bold = bold;
  return Layout(text, style, nullptr);
}

}  // namespace engine::sdl
