// SdlRenderer's drawing of only what changed (see RedrawRegion): each command's box and key, and the
// frame drawn rectangle by rectangle over the static layer, every command that reaches a rectangle
// drawn in order under its clip, so those pixels come out as a whole redraw would draw them.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The box of `count` vertices' triangles: as the union of each triangle's, the box's edges only growing
// with the corners' coordinates.
RedrawRegion::Box BoxOf(const SDL_Vertex* v, std::uint32_t count) {
  float x0 = std::min(v[0].position.x, std::min(v[1].position.x, v[2].position.x));
  float y0 = std::min(v[0].position.y, std::min(v[1].position.y, v[2].position.y));
  float x1 = std::max(v[0].position.x, std::max(v[1].position.x, v[2].position.x));
  float y1 = std::max(v[0].position.y, std::max(v[1].position.y, v[2].position.y));
  for (std::uint32_t i = 3; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    x1 = std::max(x1, v[i].position.x);
    y1 = std::max(y1, v[i].position.y);
  }
  return RedrawRegion::Box::Around(x0, y0, x1, y1);
}

RedrawRegion::Box TriangleBox(const SDL_Vertex* t) { return BoxOf(t, 3); }

// Whether SDL's software renderer could take this triangle for half of a rectangle, which it then fills
// as one with its neighbour: one side upright and one level.
bool MayHalveRect(const SDL_Vertex* t) {
  const float x0 = t[0].position.x, x1 = t[1].position.x, x2 = t[2].position.x;
  const float y0 = t[0].position.y, y1 = t[1].position.y, y2 = t[2].position.y;
  return (x0 == x1 || x1 == x2 || x0 == x2) && (y0 == y1 || y1 == y2 || y0 == y2);
}

// Calls `unit(first, end, halves)` for each TriangleUnit of an untextured command.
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

// A world piece's vertices, for the next frame to compare with: where they start in the frame's vertices
// and how many there are, whether its triangles may halve rectangles and whether it is opaque.
std::uint64_t UnitSource(std::uint32_t first, std::uint32_t count, bool halves, bool opaque) {
  if (count >= 1u << 30) return RedrawRegion::kNoSource;
  return static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint64_t>(count) << 2 | (halves ? 2u : 0u) |
         (opaque ? 1u : 0u);
}

// The vertices' bytes are their position, colour and texture coordinates, without padding.
static_assert(sizeof(SDL_Vertex) == 20 && sizeof(GeometryVertex) == 20);
// And a rectangle's, its four floats.
static_assert(sizeof(ScreenRect) == 16);

bool SameVertices(const SDL_Vertex* now, const GeometryVertex* then, std::uint32_t count) {
  if (count != 3) return std::memcmp(now, then, count * sizeof(SDL_Vertex)) == 0;
  // One triangle, most pieces: its first corner's position tells a moved one at once, then the rest of
  // its 60 bytes a word at a time.
  const auto* a = reinterpret_cast<const unsigned char*>(now);
  const auto* b = reinterpret_cast<const unsigned char*>(then);
  const auto word = [](const unsigned char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
  };
  if (word(a) != word(b)) return false;
  std::uint64_t differ = 0;
  for (int i = 8; i < 56; i += 8) differ |= word(a + i) ^ word(b + i);
  std::uint32_t tailA = 0, tailB = 0;
  std::memcpy(&tailA, a + 56, 4);
  std::memcpy(&tailB, b + 56, 4);
  return (differ | (tailA ^ tailB)) == 0;
}

// How many vertices from `v` (of a command's up to `end`) are again, byte for byte, the piece that the
// last frame knew by `source` (in `last`, its vertices), or 0 when they are not.
std::uint32_t SameUnit(std::uint64_t source, const SDL_Vertex* vertices, std::uint32_t v, std::uint32_t end,
                       bool opaque, const GeometryVertex* last, std::size_t lastCount) {
  if (source == RedrawRegion::kNoSource || ((source & 1u) != 0) != opaque) return 0;
  const auto first = static_cast<std::uint32_t>(source >> 32);
  const auto count = static_cast<std::uint32_t>(source >> 2 & 0x3fffffffu);
  if (count > end - v || static_cast<std::size_t>(first) + count > lastCount) return 0;
  if (!SameVertices(vertices + v, last + first, count)) return 0;
  // A run of triangles that may halve rectangles goes on while the next one may too.
  if ((source & 2u) != 0 && v + count + 2 < end && MayHalveRect(vertices + v + count)) return 0;
  return count;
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
    hash.AddBytesWide<sizeof(ScreenRect)>(&*command.clip);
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
      hash.AddBytesWide<sizeof(ScreenRect)>(&command.rect);
      FrameSignature::AddImage(hash, command.image);
      if (command.vertexCount > 0) hash.AddBytesWide<sizeof(SDL_Vertex)>(vertices + command.firstVertex);
      break;
    case DrawCommandKind::Triangles:
      FrameSignature::AddImage(hash, command.image);
      hash.Add(static_cast<std::uint64_t>(command.vertexCount));
      for (std::uint32_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v)
        hash.AddBytesWide<sizeof(SDL_Vertex)>(vertices + v);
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
  firstUnit_.resize(commands.size() + 1);
  unitCount_ = 0;
  std::size_t worldVertices = 0;
  for (std::size_t i = 0; i < geometry.worldCommands; ++i) {
    const DrawCommand& command = commands[i];
    firstUnit_[i] = static_cast<std::uint32_t>(unitCount_);
    if (command.kind == DrawCommandKind::Triangles && !command.image) {
      AddWorldUnits(command, i, vertices);
      worldVertices = std::max<std::size_t>(worldVertices, command.firstVertex + command.vertexCount);
      continue;
    }
    AddWholeCommand(command, i, vertices);
  }
  for (std::size_t i = geometry.worldCommands; i < commands.size(); ++i) {
    firstUnit_[i] = static_cast<std::uint32_t>(unitCount_);
    AddWholeCommand(commands[i], i, vertices);
  }
  firstUnit_[commands.size()] = static_cast<std::uint32_t>(unitCount_);
  region_.Finish();
  lastVertices_.assign(geometry.vertices.begin(),
                       geometry.vertices.begin() + static_cast<std::ptrdiff_t>(worldVertices));
}

void SdlRenderer::AddWorldUnits(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices) {
  // The world over the static layer goes in units, each drawing the same pixels wherever it stands in
  // its command: what moves changes its pieces, what stands keeps them. Most stand, and last frame's
  // piece that would match next is mostly this one again: that its vertices are the same bytes tells
  // so for less than hashing and measuring them.
  const std::uint32_t end = command.firstVertex + command.vertexCount;
  // Boxes are never empty: the union as plain bounds.
  RedrawRegion::Box all{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  std::size_t count = unitCount_;
  if (units_.size() < count + command.vertexCount / 3) units_.resize(count + command.vertexCount / 3);
  // In locals, which the calls into the region cannot change.
  TriangleUnit* const units = units_.data();
  const GeometryVertex* const last = lastVertices_.data();
  const std::size_t lastCount = lastVertices_.size();
  for (std::uint32_t v = command.firstVertex; v + 2 < end;) {
    std::uint32_t unitEnd = v + 3;
    bool halves = false;
    RedrawRegion::Box box;
    const RedrawRegion::Piece* expected = region_.Expected();
    if (const std::uint32_t same =
            expected ? SameUnit(expected->source, vertices, v, end, command.opaque, last, lastCount) : 0) {
      unitEnd = v + same;
      halves = (expected->source & 2u) != 0;
      box = expected->box;
      region_.AddExpected(UnitSource(v, same, halves, command.opaque));
    } else {
      halves = MayHalveRect(vertices + v);
      if (halves) {
        while (unitEnd + 2 < end && MayHalveRect(vertices + unitEnd)) unitEnd += 3;
      }
      HashStream key;
      key.Add(static_cast<std::uint64_t>(unitEnd - v) << 1 | (command.opaque ? 1u : 0u));
      for (std::uint32_t t = v; t < unitEnd; t += 3) key.AddBytesWide<3 * sizeof(SDL_Vertex)>(vertices + t);
      box = BoxOf(vertices + v, unitEnd - v);
      region_.AddPiece(key.value(), box, UnitSource(v, unitEnd - v, halves, command.opaque));
    }
    units[count++] = {v, unitEnd, halves, box};
    all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
    v = unitEnd;
  }
  unitCount_ = count;
  boxes_[index] = count > firstUnit_[index] ? all.Intersect(ClipBox(command.clip)) : RedrawRegion::Box{};
}

void SdlRenderer::AddUnits(const DrawCommand& command, const SDL_Vertex* vertices) {
  if (units_.size() < unitCount_ + command.vertexCount / 3) units_.resize(unitCount_ + command.vertexCount / 3);
  ForEachUnit(command, vertices, [&](std::uint32_t first, std::uint32_t end, bool halves) {
    units_[unitCount_++] = {first, end, halves, BoxOf(vertices + first, end - first)};
  });
}

void SdlRenderer::AddWholeCommand(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices) {
  const std::uint64_t key = KeyOf(command, vertices);
  // Mostly last frame's piece that would match next; else any of last frame's with the key.
  const RedrawRegion::Piece* expected = region_.Expected();
  const RedrawRegion::Box* known = expected && expected->key == key ? &expected->box : region_.Recall(key);
  boxes_[index] = known ? *known : BoundsOf(command, vertices);
  region_.AddPiece(key, boxes_[index]);
  if (MustStayWhole(command)) region_.AddWhole(boxes_[index]);
  if (command.kind == DrawCommandKind::Triangles && !command.image) AddUnits(command, vertices);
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
        DrawTrianglesIn(command, i, vertices, rect);
      } else {
        DrawOne(command, vertices);
      }
    }
  }
  redrawing_.reset();
  SetSdlClip();
}

void SdlRenderer::DrawTrianglesIn(const DrawCommand& command, std::size_t index, const SDL_Vertex* vertices,
                                  const RedrawRegion::Box& rect) {
  // Only the triangles that reach the rectangle: SDL would cut each of the others at the clip, at some
  // cost each, and a translucent one costs it a scratch surface and an error message. SDL fills two
  // triangles in a row that make a rectangle as one rectangle, so such runs are kept or left whole, and
  // two of them that come together only because what stood between them was left out go in separate
  // calls: every triangle kept is then drawn exactly as in the whole command.
  ApplyClip(command.clip);
  if (picked_.size() < command.vertexCount) picked_.resize(command.vertexCount);
  std::size_t picked = 0;
  auto flush = [&] {
    if (picked > 0)
      DrawUntextured(reinterpret_cast<const SDL_Vertex*>(picked_.data()), static_cast<int>(picked), command.opaque);
    picked = 0;
  };
  std::uint32_t lastTaken = 0;  // one past the last vertex taken, 0 for none
  bool lastHalves = false;
  const auto* from = reinterpret_cast<const GeometryVertex*>(vertices);
  const std::uint32_t firstUnit = firstUnit_[index], endUnit = firstUnit_[index + 1];
  for (std::uint32_t u = firstUnit; u < endUnit; ++u) {
    const TriangleUnit& unit = units_[u];
    if (!unit.box.Overlaps(rect)) continue;
    if (unit.end - unit.first > 3) {
      bool reaches = false;
      for (std::uint32_t t = unit.first; t < unit.end && !reaches; t += 3)
        reaches = TriangleBox(vertices + t).Overlaps(rect);
      if (!reaches) continue;
    }
    if (unit.halves && lastHalves && lastTaken != unit.first) flush();
    if (unit.end - unit.first == 3) {
      // One triangle, most units: a copy of known size, without a call.
      std::memcpy(static_cast<void*>(picked_.data() + picked), from + unit.first, 3 * sizeof(GeometryVertex));
    } else {
      std::copy(from + unit.first, from + unit.end, picked_.begin() + static_cast<std::ptrdiff_t>(picked));
    }
    picked += unit.end - unit.first;
    lastTaken = unit.end;
    lastHalves = unit.halves;
  }
  flush();
}

}  // namespace engine::sdl
