// SdlRenderer's drawing of only what changed (see RedrawRegion): each command's box and key, and the
// frame drawn rectangle by rectangle over the static layer, every command that reaches a rectangle
// drawn in order under its clip, so those pixels come out as a whole redraw would draw them.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/frame_signature.h"
#include "engine/render/hash_stream.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {
namespace {

// What SDL draws as a scaled copy, which a clip would make it resample: labels scaled to a line height,
// images and textured triangles. Such a command is drawn whole or not at all.
bool MustStayWhole(const DrawCommand& command) {
  switch (command.kind) {
    case DrawCommandKind::Text:
      return command.lineHeight > 0.f;
    case DrawCommandKind::ImageRect:
      return true;
    case DrawCommandKind::Triangles:
      return command.image != nullptr;
    case DrawCommandKind::Rect:
      return false;
  }
  return true;
}

RedrawRegion::Box ClipBox(const std::optional<ScreenRect>& clip) {
  if (!clip)
    return {std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2,
            std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2};
  // As SdlRenderer::SetSdlClip rounds it.
  return {static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
          static_cast<int>(std::ceil(clip->x + clip->width)), static_cast<int>(std::ceil(clip->y + clip->height))};
}

RedrawRegion::Box TriangleBox(const SDL_Vertex* t) {
  return RedrawRegion::Box::Around(std::min({t[0].position.x, t[1].position.x, t[2].position.x}),
                                   std::min({t[0].position.y, t[1].position.y, t[2].position.y}),
                                   std::max({t[0].position.x, t[1].position.x, t[2].position.x}),
                                   std::max({t[0].position.y, t[1].position.y, t[2].position.y}));
}

// Whether SDL's software renderer could take this triangle for half of a rectangle, which it then fills
// as one with its neighbour: one side upright and one level.
bool MayHalveRect(const SDL_Vertex* t) {
  const float x0 = t[0].position.x, x1 = t[1].position.x, x2 = t[2].position.x;
  const float y0 = t[0].position.y, y1 = t[1].position.y, y2 = t[2].position.y;
  return (x0 == x1 || x1 == x2 || x0 == x2) && (y0 == y1 || y1 == y2 || y0 == y2);
}

// Calls `unit(first, end, halves)` for each piece of a run of triangles whose pixels depend on nothing
// else in the run: a run of triangles that may halve rectangles (SDL pairs those only among themselves,
// starting afresh after any other triangle), or one other triangle.
template <class Unit>
void ForEachUnit(const DrawCommand& command, const SDL_Vertex* vertices, Unit unit) {
  const std::uint32_t end = command.firstVertex + command.vertexCount;
  for (std::uint32_t v = command.firstVertex; v + 2 < end;) {
    std::uint32_t unitEnd = v + 3;
    const bool halves = MayHalveRect(vertices + v);
    if (halves) {
      while (unitEnd + 2 < end && MayHalveRect(vertices + unitEnd)) unitEnd += 3;
    }
    unit(v, unitEnd, halves);
    v = unitEnd;
  }
}

void AddVertex(HashStream& hash, const SDL_Vertex& v) {
  hash.Add(v.position.x).Add(v.position.y).Add(v.tex_coord.x).Add(v.tex_coord.y);
  hash.Add(static_cast<std::uint64_t>(v.color.r) << 24 | static_cast<std::uint64_t>(v.color.g) << 16 |
           static_cast<std::uint64_t>(v.color.b) << 8 | v.color.a);
}

}  // namespace

RedrawRegion::Box SdlRenderer::BoundsOf(const DrawCommand& command, const SDL_Vertex* vertices) {
  RedrawRegion::Box box;
  switch (command.kind) {
    case DrawCommandKind::Rect:
    case DrawCommandKind::ImageRect: {
      const ScreenRect& r = command.rect;
      box = RedrawRegion::Box::Around(r.x, r.y, r.x + r.width, r.y + r.height);
      break;
    }
    case DrawCommandKind::Triangles: {
      for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3)
        box = box.Union(TriangleBox(vertices + v));
      break;
    }
    case DrawCommandKind::Text: {
      if (!PlaceText(command)) return {};
      for (const LaidRun& run : runs_) {
        if (!run.entry->texture) continue;
        box = box.Union(
            RedrawRegion::Box::Around(run.dst.x, run.dst.y, run.dst.x + run.dst.width, run.dst.y + run.dst.height));
      }
      break;
    }
  }
  return box.Intersect(ClipBox(command.clip));
}

std::uint64_t SdlRenderer::KeyOf(const DrawCommand& command, const SDL_Vertex* vertices) {
  HashStream hash;
  hash.Add(static_cast<std::uint64_t>(command.kind) << 2 | (command.opaque ? 2u : 0u) | (command.greyscale ? 1u : 0u));
  if (command.clip) {
    hash.Add(command.clip->x).Add(command.clip->y).Add(command.clip->width).Add(command.clip->height);
  } else {
    hash.Add(std::uint64_t{0xc11f});
  }
  switch (command.kind) {
    case DrawCommandKind::Text:
      hash.Add(command.text ? std::string_view(*command.text) : std::string_view());
      if (command.style) FrameSignature::AddStyle(hash, *command.style);
      hash.Add(command.x).Add(command.y).Add(command.lineHeight).Add(command.shade);
      break;
    case DrawCommandKind::Rect:
    case DrawCommandKind::ImageRect:
      hash.Add(command.rect.x).Add(command.rect.y).Add(command.rect.width).Add(command.rect.height);
      FrameSignature::AddImage(hash, command.image);
      if (command.vertexCount > 0) AddVertex(hash, vertices[command.firstVertex]);
      break;
    case DrawCommandKind::Triangles:
      FrameSignature::AddImage(hash, command.image);
      hash.Add(static_cast<std::uint64_t>(command.vertexCount));
      for (std::uint32_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v)
        hash.AddBytes<sizeof(SDL_Vertex)>(vertices + v);
      break;
  }
  return hash.value();
}

void SdlRenderer::FindChanges(const FrameGeometry& geometry, bool comparable) {
  const glm::vec2 screen = letterbox_.logicalSize();
  region_.Begin(static_cast<int>(screen.x), static_cast<int>(screen.y), comparable);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(geometry.vertices.data());
  const auto& commands = geometry.commands;
  boxes_.resize(commands.size());
  triangleBoxes_.resize(geometry.vertices.size() / 3);
  // The world over the static layer goes in pieces of a few triangles, each drawing the same pixels
  // wherever it stands in its command: what moves changes its pieces, what stands keeps them.
  for (std::size_t i = 0; i < geometry.worldCommands; ++i) {
    const DrawCommand& command = commands[i];
    if (command.kind == DrawCommandKind::Triangles && !command.image) {
      RedrawRegion::Box all;
      ForEachUnit(command, vertices, [&](std::uint32_t first, std::uint32_t end, bool) {
        // The vertices' bytes are their position, colour and texture coordinates, without padding.
        static_assert(sizeof(SDL_Vertex) == 20);
        HashStream key;
        key.Add(static_cast<std::uint64_t>(end - first) << 1 | (command.opaque ? 1u : 0u));
        RedrawRegion::Box box;
        for (std::uint32_t v = first; v < end; v += 3) {
          const RedrawRegion::Box triangle = TriangleBox(vertices + v);
          triangleBoxes_[v / 3] = triangle;
          box = box.Union(triangle);
          key.AddBytes<3 * sizeof(SDL_Vertex)>(vertices + v);
        }
        region_.AddPiece(key.value(), box);
        all = all.Union(box);
      });
      boxes_[i] = all.Intersect(ClipBox(command.clip));
      continue;
    }
    AddWholeCommand(command, i, vertices);
  }
  for (std::size_t i = geometry.worldCommands; i < commands.size(); ++i) {
    AddWholeCommand(commands[i], i, vertices);
  }
  region_.Finish();
}

void SdlRenderer::AddWholeCommand(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices) {
  const std::uint64_t key = KeyOf(command, vertices);
  const RedrawRegion::Box* known = region_.Recall(key);
  boxes_[index] = known ? *known : BoundsOf(command, vertices);
  region_.AddPiece(key, boxes_[index]);
  if (MustStayWhole(command)) region_.AddWhole(boxes_[index]);
  if (command.kind == DrawCommandKind::Triangles) {
    for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3)
      triangleBoxes_[v / 3] = TriangleBox(vertices + v);
  }
}

void SdlRenderer::DrawChanged(const FrameGeometry& geometry) {
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(geometry.vertices.data());
  const auto& commands = geometry.commands;
  stats_.redrawRects = region_.rects().size();
  stats_.redrawPixels = 0;
  SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_NONE);
  for (const RedrawRegion::Box& rect : region_.rects()) {
    stats_.redrawPixels += static_cast<std::uint64_t>(rect.area());
    redrawing_ = rect;
    currentClip_.reset();
    SetSdlClip();
    const SDL_Rect area{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
    SDL_RenderCopy(renderer_, layerTexture_, &area, &area);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (!boxes_[i].Overlaps(rect)) continue;
      const DrawCommand& command = commands[i];
      if (command.kind == DrawCommandKind::Triangles && !command.image) {
        DrawTrianglesIn(command, vertices, rect);
      } else {
        DrawOne(command, vertices);
      }
    }
  }
  redrawing_.reset();
  SetSdlClip();
}

void SdlRenderer::DrawTrianglesIn(const DrawCommand& command, const SDL_Vertex* vertices,
                                  const RedrawRegion::Box& rect) {
  // Only the triangles that reach the rectangle: SDL would cut each of the others at the clip, at some
  // cost each, and a translucent one costs it a scratch surface and an error message. SDL fills two
  // triangles in a row that make a rectangle as one rectangle, so such runs are kept or left whole, and
  // two of them that come together only because what stood between them was left out go in separate
  // calls: every triangle kept is then drawn exactly as in the whole command.
  ApplyClip(command.clip);
  picked_.clear();
  auto flush = [&] {
    if (!picked_.empty())
      DrawUntextured(reinterpret_cast<const SDL_Vertex*>(picked_.data()), static_cast<int>(picked_.size()),
                     command.opaque);
    picked_.clear();
  };
  std::uint32_t lastTaken = 0;  // one past the last vertex taken, 0 for none
  bool lastHalves = false;
  ForEachUnit(command, vertices, [&](std::uint32_t first, std::uint32_t end, bool halves) {
    bool reaches = false;
    for (std::uint32_t t = first; t < end && !reaches; t += 3) reaches = triangleBoxes_[t / 3].Overlaps(rect);
    if (!reaches) return;
    if (halves && lastHalves && lastTaken != first) flush();
    const auto* from = reinterpret_cast<const GeometryVertex*>(vertices);
    picked_.insert(picked_.end(), from + first, from + end);
    lastTaken = end;
    lastHalves = halves;
  });
  flush();
}

}  // namespace engine::sdl
