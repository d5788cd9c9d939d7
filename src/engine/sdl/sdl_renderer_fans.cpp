// SdlRenderer's translucent triangles. SDL's software renderer blends each translucent triangle through
// a scratch surface of its own, the size of the triangle's box: an allocation, a fill and a blended copy
// of the whole box per triangle. A flat fan (a shadow's disc) covers each pixel once, so its triangles
// are filled opaque, by the same rasteriser, into one scratch texture and blended from it in one copy:
// the same source pixel meets the same target pixel through the same blit, so the pixels are the same.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {
namespace {

// How far SDL's rounding of the corners to its fixed-point grid may move an edge, with room to spare.
constexpr double kRoundingPixels = 2.0;
// A fan whose corners come closer than this to its centre is drawn triangle by triangle.
constexpr double kShortestReach = 4.0;
// The most triangles blended in one copy (a disc has a few dozen at most).
constexpr std::size_t kLongestFan = 64;

bool SamePoint(const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; }

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Twice the signed area, in doubles so that the sign is exact enough for the corners' floats.
double Cross(const SDL_FPoint& o, const SDL_FPoint& a, const SDL_FPoint& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// A direction's place around the circle, from 0 up to a full turn of 4, rising with its angle: no
// trigonometry, and it turns at most as fast as the angle, so a gap in it is at least as wide in radians.
constexpr double kFullTurn = 4.0;
double Turn(double x, double y) {
  const double p = y / (std::abs(x) + std::abs(y));
  if (x < 0.0) return 2.0 - p;
  return p >= 0.0 ? p : kFullTurn + p;
}

// A triangle seen from its first corner: where its span starts and how far it turns, and the nearest
// of its other corners' distances.
// (No initialisers: FanLength keeps room for its longest fan, and sets each it uses.)
struct Wedge {
  double start, sweep, reach;
  const SDL_FPoint* from;  // the corner the span starts at
  const SDL_FPoint* to;    // and ends at
};

Wedge WedgeOf(const SDL_Vertex* t, bool counter) {
  const SDL_FPoint& o = t[0].position;
  const SDL_FPoint* a = &t[1].position;
  const SDL_FPoint* b = &t[2].position;
  if (!counter) std::swap(a, b);
  const double ax = a->x - o.x, ay = a->y - o.y, bx = b->x - o.x, by = b->y - o.y;
  Wedge w;
  w.start = Turn(ax, ay);
  w.sweep = Turn(bx, by) - w.start;
  if (w.sweep < 0.0) w.sweep += kFullTurn;
  w.reach = std::sqrt(std::min(ax * ax + ay * ay, bx * bx + by * by));
  w.from = a;
  w.to = b;
  return w;
}

// Whether two wedges from the same corner share no pixel: they meet only along an edge both have
// (the same far corner, which SDL's fill rule gives to one of them), or stay apart by more than the
// rasteriser's rounding of their corners could close.
bool Apart(const Wedge& a, const Wedge& b) {
  double gap = b.start - a.start;  // where b starts, turning on from a's start
  if (gap < 0.0) gap += kFullTurn;
  const double margin = kRoundingPixels / std::min(a.reach, b.reach);
  const double afterA = gap - a.sweep;                 // from a's end to b's start
  const double beforeA = kFullTurn - (gap + b.sweep);  // from b's end back to a's start
  if (afterA < -margin || beforeA < -margin) return false;
  const bool meetAfter = afterA < margin, meetBefore = beforeA < margin;
  if (meetAfter && !SamePoint(*a.to, *b.from)) return false;
  if (meetBefore && !SamePoint(*b.to, *a.from)) return false;
  return true;
}

// As in the redraw: SDL may take such a triangle for half of a rectangle and pair it with the next.
bool MayHalveRect(const SDL_Vertex* t) {
  const float x0 = t[0].position.x, x1 = t[1].position.x, x2 = t[2].position.x;
  const float y0 = t[0].position.y, y1 = t[1].position.y, y2 = t[2].position.y;
  return (x0 == x1 || x1 == x2 || x0 == x2) && (y0 == y1 || y1 == y2 || y0 == y2);
}

bool Uniform(const SDL_Vertex* t) { return SameColor(t[0].color, t[1].color) && SameColor(t[0].color, t[2].color); }

}  // namespace

std::size_t SdlRenderer::FanLength(const SDL_Vertex* vertices, std::size_t triangles) {
  if (triangles == 0) return 0;
  const SDL_Vertex* first = vertices;
  if (MayHalveRect(first) || !Uniform(first)) return 1;
  const double winding = Cross(first[0].position, first[1].position, first[2].position);
  if (winding == 0.0) return 1;
  // Triangles around the same first corner, turning the same way, in the same colour, each apart from
  // every other (the painter's sort leaves a disc's triangles in any order): no pixel is in two.
  std::array<Wedge, kLongestFan> wedges;
  wedges[0] = WedgeOf(first, winding > 0.0);
  if (wedges[0].reach < kShortestReach) return 1;
  double turned = wedges[0].sweep;
  std::size_t length = 1;
  for (; length < std::min(triangles, kLongestFan); ++length) {
    const SDL_Vertex* t = vertices + 3 * length;
    if (!SamePoint(t[0].position, first[0].position) || !Uniform(t) || !SameColor(t[0].color, first[0].color) ||
        MayHalveRect(t))
      break;
    const double cross = Cross(t[0].position, t[1].position, t[2].position);
    if (cross == 0.0 || (cross > 0.0) != (winding > 0.0)) break;
    const Wedge wedge = WedgeOf(t, winding > 0.0);
    turned += wedge.sweep;
    if (wedge.reach < kShortestReach || turned > kFullTurn + 1e-9) break;
    bool apart = true;
    for (std::size_t k = 0; k < length && apart; ++k) apart = Apart(wedges[k], wedge);
    if (!apart) break;
    wedges[length] = wedge;
  }
  return length;
}

SDL_Surface* SdlRenderer::DirectTarget(SDL_Rect& clip) {
  if (!frameSurface_ || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
  float scaleX = 0.f, scaleY = 0.f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (scaleX != 1.f || scaleY != 1.f || viewport.x != 0 || viewport.y != 0) return nullptr;
  // As SDL's software renderer clips the surface: to the viewport, and within it to the clip.
  clip = viewport;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect rect;
    SDL_RenderGetClipRect(renderer_, &rect);
    if (!SDL_IntersectRect(&viewport, &rect, &clip)) clip = {0, 0, 0, 0};
  }
  return frameSurface_;
}

void SdlRenderer::FillDirect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int count,
                             bool opaque) {
  // What SDL was given before lands first; whatever it is given here, before what we fill after it.
  SDL_RenderFlush(renderer_);
  const auto triangles = static_cast<std::size_t>(count) / 3;
  for (std::size_t t = 0; t < triangles;) {
    const SDL_Vertex* first = vertices + 3 * t;
    std::size_t end = t + 1;
    bool done = false;
    if (MayHalveRect(first)) {
      // SDL may fill two of these as a rectangle: the run is drawn whole, as SDL would pair it.
      while (end < triangles && MayHalveRect(vertices + 3 * end)) ++end;
      done = raster_.FillPairs(surface, clip, first, end - t, !opaque);
    } else if (TriangleRaster::TakesTriangle(first)) {
      const std::size_t fan = !opaque && blendFans_ ? FanLength(first, triangles - t) : 1;
      bool allTaken = true;
      for (std::size_t k = 1; k < fan && allTaken; ++k) allTaken = TriangleRaster::TakesTriangle(first + 3 * k);
      if (fan >= 2 && allTaken) {
        end = t + fan;
        done = raster_.BlendFan(surface, clip, first, fan);
      } else {
        done = raster_.Fill(surface, clip, first, !opaque);
      }
    }
    if (!done) {
      SDL_RenderGeometry(renderer_, nullptr, first, static_cast<int>(3 * (end - t)), nullptr, 0);
      SDL_RenderFlush(renderer_);
    }
    t = end;
  }
}

void SdlRenderer::DrawUntextured(const SDL_Vertex* vertices, int count, bool opaque) {
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect clip;
  if (SDL_Surface* surface = DirectTarget(clip)) {
    FillDirect(surface, clip, vertices, count, opaque);
    return;
  }
  if (opaque || !blendFans_ || !PrepareFanTexture()) {
    SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
    return;
  }
  // Runs of other triangles go to SDL as they are, whole, so that it pairs the same rectangle halves.
  const auto triangles = static_cast<std::size_t>(count) / 3;
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    if (end > runStart)
      SDL_RenderGeometry(renderer_, nullptr, vertices + 3 * runStart, static_cast<int>(3 * (end - runStart)), nullptr,
                         0);
  };
  for (std::size_t t = 0; t < triangles;) {
    const std::size_t fan = FanLength(vertices + 3 * t, triangles - t);
    if (fan < 2) {
      ++t;
      continue;
    }
    flush(t);
    BlendFan(vertices + 3 * t, fan);
    t += fan;
    runStart = t;
  }
  flush(triangles);
}

bool SdlRenderer::PrepareFanTexture() {
  // Only on the window's or canvas's own pixels, unscaled: the copy back is in target pixels.
  if (SDL_GetRenderTarget(renderer_) != nullptr || letterbox_.scale() != 1.f || letterbox_.offset() != glm::vec2(0.f))
    return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (letterbox_.logicalSize() != glm::vec2(static_cast<float>(width), static_cast<float>(height))) return false;
  if (fanTexture_ && width == fanWidth_ && height == fanHeight_) return true;
  if (fanTexture_) SDL_DestroyTexture(fanTexture_);
  // SDL's scratch surface takes the target's format when it has alpha, else ARGB8888: so does this,
  // so that the blended copy goes through the same blit.
  const std::uint32_t target = targetFormat_ ? targetFormat_ : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
  const std::uint32_t format = SDL_ISPIXELFORMAT_ALPHA(target) ? target : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
  fanTexture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  fanWidth_ = width;
  fanHeight_ = height;
  if (!fanTexture_) {
    blendFans_ = false;  // without it, triangle by triangle as before
    return false;
  }
  SDL_SetTextureBlendMode(fanTexture_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::BlendFan(const SDL_Vertex* vertices, std::size_t triangles) {
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (std::size_t v = 0; v < 3 * triangles; ++v) {
    x0 = std::min(x0, vertices[v].position.x);
    y0 = std::min(y0, vertices[v].position.y);
    x1 = std::max(x1, vertices[v].position.x);
    y1 = std::max(y1, vertices[v].position.y);
  }
  // The pixels the fan may touch, within the clip SDL draws under (as SetSdlClip set it).
  SDL_Rect area{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
  area.w = static_cast<int>(std::ceil(x1)) + 2 - area.x;
  area.h = static_cast<int>(std::ceil(y1)) + 2 - area.y;
  const SDL_Rect screen{0, 0, fanWidth_, fanHeight_};
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  if (!SDL_IntersectRect(&area, &screen, &area)) return;
  if (SDL_RenderIsClipEnabled(renderer_) && !SDL_IntersectRect(&area, &clip, &area)) return;
  SDL_SetRenderTarget(renderer_, fanTexture_);
  // Filled only where the copy reaches, as SDL fills each triangle only within the clip.
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  SDL_RenderGeometry(renderer_, nullptr, vertices, static_cast<int>(3 * triangles), nullptr, 0);
  // Back on the target, SDL gives back its viewport and clip.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, fanTexture_, &area, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
