#include "engine/sdl/triangle_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::sdl {
namespace {

// Corners and surfaces within this many pixels keep SDL's edge sums (ints, on a grid of half pixels)
// far from overflowing, so that its arithmetic and this one's agree.
constexpr float kFarthest = 4096.f;
constexpr int kLargestSurface = 4096;

// One edge from corner a to corner b, on SDL's grid of half pixels, turned so that the inside is where
// its function is positive: at the centre of pixel (px, py) it is ex * (2py + 1 - ay) - ey * (2px + 1 - ax),
// and a pixel is in when it is at least `least` (0 on a top or left edge, else 1).
struct Edge {
  std::int64_t ex, ey, ax, ay, least;
};

// A triangle ready to fill: its edges (each the weight of the corner facing it), twice its area on the
// grid, and its box cut to the surface and the clip, [x0, x1) x [y0, y1).
struct Setup {
  Edge edges[3];
  std::int64_t area;
  int x0, y0, x1, y1;
};

bool TopLeft(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, bool clockwise) {
  if (clockwise) return (ay == by && ax < bx) || by < ay;
  return (ay == by && bx < ax) || ay < by;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool Prepare(const SDL_Vertex* t, const SDL_Rect& clip, const SDL_Surface* surface, Setup& s) {
  // SDL cuts each corner to a whole pixel (towards zero), then doubles it onto its grid.
  std::int64_t x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = 2 * static_cast<std::int64_t>(static_cast<int>(t[i].position.x));
    y[i] = 2 * static_cast<std::int64_t>(static_cast<int>(t[i].position.y));
  }
  const std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
  if (area == 0) return false;
  // The box runs from the least corner up to, not including, the greatest.
  s.x0 = static_cast<int>(std::min({x[0], x[1], x[2]}) / 2);
  s.y0 = static_cast<int>(std::min({y[0], y[1], y[2]}) / 2);
  s.x1 = static_cast<int>(std::max({x[0], x[1], x[2]}) / 2);
  s.y1 = static_cast<int>(std::max({y[0], y[1], y[2]}) / 2);
  s.x0 = std::max({s.x0, 0, clip.x});
  s.y0 = std::max({s.y0, 0, clip.y});
  s.x1 = std::min({s.x1, surface->w, clip.x + clip.w});
  s.y1 = std::min({s.y1, surface->h, clip.y + clip.h});
  if (s.x0 >= s.x1 || s.y0 >= s.y1) return false;
  const bool clockwise = area > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  s.area = area * sign;
  constexpr int kFrom[3] = {1, 2, 0}, kTo[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    const int a = kFrom[k], b = kTo[k];
    s.edges[k] = {sign * (x[b] - x[a]), sign * (y[b] - y[a]), x[a], y[a],
                  TopLeft(x[a], y[a], x[b], y[b], clockwise) ? 0 : 1};
  }
  return true;
}

// An edge function's bound floor(n / m) walked down the rows, n changing by `step` a row: a quotient
// and a remainder, so no division per row and no branch.
struct Walk {
  std::int64_t q = 0, r = 0, dq = 0, dr = 0, m = 1;

  static Walk Of(std::int64_t n, std::int64_t step, std::int64_t m) {
    Walk w;
    w.m = m;
    w.q = FloorDiv(n, m);
    w.r = n - w.q * m;
    w.dq = FloorDiv(step, m);
    w.dr = step - w.dq * m;
    return w;
  }
  void Next() {
    q += dq;
    r += dr;
    const std::int64_t carry = r >= m ? 1 : 0;
    q += carry;
    r -= carry * m;
  }
};

// An edge's function at the centre of pixel (0, py).
std::int64_t AtRowStart(const Edge& e, int py) { return e.ex * (2 * py + 1 - e.ay) - e.ey * (1 - e.ax); }

// The rows [y0, y1) between `lefts` left and `rights` right bounds, within the box's [x0, x1).
template <int kLefts, int kRights, class Span>
void Rows(std::int64_t x0, std::int64_t x1, int y0, int y1, Walk* left, Walk* right, Span& span) {
  for (int py = y0; py < y1; ++py) {
    std::int64_t lo = x0, hi = x1 - 1;
    for (int k = 0; k < kLefts; ++k) lo = std::max(lo, -left[k].q);
    for (int k = 0; k < kRights; ++k) hi = std::min(hi, right[k].q);
    if (lo <= hi) span(py, static_cast<int>(lo), static_cast<int>(hi) + 1);
    for (int k = 0; k < kLefts; ++k) left[k].Next();
    for (int k = 0; k < kRights; ++k) right[k].Next();
  }
}

// Calls span(py, from, to) for each row of the box with pixels in the triangle, [from, to) being exactly
// those where every edge function reaches its least. An edge's function falls by 2 ey a pixel to the
// right, so a rising edge bounds the span on the right, a falling one on the left, and a level one
// keeps or drops whole rows.
template <class Span>
void ForEachSpan(const Setup& s, Span span) {
  int y0 = s.y0, y1 = s.y1;
  for (const Edge& e : s.edges) {
    if (e.ey != 0) continue;
    // In on the rows where n + 2 ex (py - y0) >= 0.
    const std::int64_t n = AtRowStart(e, y0) - e.least, step = 2 * e.ex;
    if (step == 0) {
      if (n < 0) return;
    } else if (step > 0) {
      y0 = static_cast<int>(std::max<std::int64_t>(y0, s.y0 - FloorDiv(n, step)));
    } else {
      y1 = static_cast<int>(std::min<std::int64_t>(y1, s.y0 + FloorDiv(n, -step) + 1));
    }
  }
  if (y0 >= y1) return;
  // Two bounds on one side and one on the other, or one each beside a level edge.
  Walk left[2], right[2];
  int lefts = 0, rights = 0;
  for (const Edge& e : s.edges) {
    if (e.ey == 0) continue;
    const std::int64_t n = AtRowStart(e, y0) - e.least, step = 2 * e.ex;
    if (e.ey > 0) {
      right[rights++] = Walk::Of(n, step, 2 * e.ey);  // in where n - 2 ey px >= 0
    } else {
      left[lefts++] = Walk::Of(n, step, -2 * e.ey);  // in where n + |2 ey| px >= 0
    }
  }
  if (lefts == 2) {
    Rows<2, 1>(s.x0, s.x1, y0, y1, left, right, span);
  } else if (rights == 2) {
    Rows<1, 2>(s.x0, s.x1, y0, y1, left, right, span);
  } else {
    Rows<1, 1>(s.x0, s.x1, y0, y1, left, right, span);
  }
}

std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool Uniform(const SDL_Vertex* t) { return SameColor(t[0].color, t[1].color) && SameColor(t[1].color, t[2].color); }

// SDL 2.26's blend of one pixel in a 32-bit format whose bytes are its channels, as its blit of a
// surface with alpha does it onto one of the same layout: nothing at alpha 0, the source at 255, else
// each colour byte (s a >> 8) + (d (255 - a) >> 8) and the alpha byte (255 a >> 8) + (d (255 - a) >> 8).
class PixelBlend {
 public:
  PixelBlend(std::uint32_t source, int alphaShift) : source_(source) {
    alpha_ = (source >> alphaShift) & 0xff;
    for (int lane = 0; lane < 4; ++lane) {
      const std::uint32_t s = lane * 8 == alphaShift ? 255 : (source >> (lane * 8)) & 0xff;
      add_[lane] = (s * alpha_) >> 8;
    }
  }
  std::uint32_t Over(std::uint32_t d) const {
    if (alpha_ == 0) return d;
    if (alpha_ == 255) return source_;
    const std::uint32_t keep = 255 - alpha_;
    std::uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
      const std::uint32_t dc = (d >> (lane * 8)) & 0xff;
      out |= (add_[lane] + ((dc * keep) >> 8)) << (lane * 8);
    }
    return out;
  }

 private:
  std::uint32_t source_;
  std::uint32_t alpha_;
  std::uint32_t add_[4];
};

// Writes the triangle's pixels into `target`: one mapped colour, or as SDL mixes the corners' colours
// by their weights at each pixel centre, each channel rounded down; copied, or with `blendShift` >= 0
// blended as SDL's blit would (the colour mapped in `format`, its alpha byte at that shift).
void Write(SDL_Surface* target, const Setup& s, const SDL_Vertex* t, const SDL_PixelFormat* format = nullptr,
           int blendShift = -1) {
  if (!format) format = target->format;
  if (Uniform(t)) {
    const SDL_Color& c = t[0].color;
    const std::uint32_t colour = SDL_MapRGBA(format, c.r, c.g, c.b, c.a);
    if (blendShift < 0) {
      ForEachSpan(s,
                  [&](int py, int from, int to) { std::fill(Row(target, py) + from, Row(target, py) + to, colour); });
      return;
    }
    const PixelBlend blend(colour, blendShift);
    ForEachSpan(s, [&](int py, int from, int to) {
      std::uint32_t* row = Row(target, py);
      for (int px = from; px < to; ++px) row[px] = blend.Over(row[px]);
    });
    return;
  }
  const SDL_Color c0 = t[0].color, c1 = t[1].color, c2 = t[2].color;
  ForEachSpan(s, [&](int py, int from, int to) {
    const std::int64_t c[3] = {AtRowStart(s.edges[0], py), AtRowStart(s.edges[1], py), AtRowStart(s.edges[2], py)};
    std::uint32_t* row = Row(target, py);
    for (int px = from; px < to; ++px) {
      const std::int64_t w0 = c[0] - 2 * s.edges[0].ey * px;
      const std::int64_t w1 = c[1] - 2 * s.edges[1].ey * px;
      const std::int64_t w2 = c[2] - 2 * s.edges[2].ey * px;
      auto mix = [&](int a, int b, int d) { return static_cast<Uint8>((w0 * a + w1 * b + w2 * d) / s.area); };
      const std::uint32_t colour = SDL_MapRGBA(format, mix(c0.r, c1.r, c2.r), mix(c0.g, c1.g, c2.g),
                                               mix(c0.b, c1.b, c2.b), mix(c0.a, c1.a, c2.a));
      row[px] = blendShift < 0 ? colour : PixelBlend(colour, blendShift).Over(row[px]);
    }
  });
}

}  // namespace

TriangleRaster::~TriangleRaster() {
  if (scratch_) SDL_FreeSurface(scratch_);
}

bool TriangleRaster::TakesSurface(const SDL_Surface* surface) {
  return surface && surface->pixels && surface->format && surface->format->BytesPerPixel == 4 &&
         !SDL_MUSTLOCK(surface) && surface->w > 0 && surface->h > 0 && surface->w <= kLargestSurface &&
         surface->h <= kLargestSurface;
}

bool TriangleRaster::TakesTriangle(const SDL_Vertex* triangle) {
  for (int i = 0; i < 3; ++i) {
    // Written so that a NaN fails too.
    if (!(std::abs(triangle[i].position.x) <= kFarthest) || !(std::abs(triangle[i].position.y) <= kFarthest))
      return false;
  }
  return true;
}

bool TriangleRaster::PrepareScratch(SDL_Surface* target) {
  // SDL blends a triangle from a surface of the target's format if it has alpha, else of ARGB8888.
  const std::uint32_t format =
      target->format->Amask != 0 ? target->format->format : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
  if (scratch_ && scratch_->w == target->w && scratch_->h == target->h && scratchFormat_ == format) return true;
  if (scratch_) SDL_FreeSurface(scratch_);
  scratch_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, format);
  scratchFormat_ = format;
  if (!scratch_) return false;
  std::memset(scratch_->pixels, 0, static_cast<std::size_t>(scratch_->pitch) * scratch_->h);
  SDL_SetSurfaceBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  ownBlend_ = allowOwnBlend_ && BlendsLikeSdl(target);
  return true;
}

bool TriangleRaster::Fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* triangle, bool blend) {
  Setup s;
  if (!Prepare(triangle, clip, surface, s)) return true;
  if (!blend) {
    Write(surface, s, triangle);
    return true;
  }
  return BlendFan(surface, clip, triangle, 1);
}

bool TriangleRaster::BlendFan(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices,
                              std::size_t triangles) {
  if (!PrepareScratch(surface)) return false;
  if (ownBlend_ && triangles == 1) {
    // Blended straight onto the target, as SDL's blit of its scratch would.
    Setup s;
    if (Prepare(vertices, clip, surface, s)) Write(surface, s, vertices, scratch_->format, scratch_->format->Ashift);
    return true;
  }
  bool oneColour = true;
  for (std::size_t v = 1; v < 3 * triangles && oneColour; ++v)
    oneColour = SameColor(vertices[0].color, vertices[v].color);
  if (ownBlend_ && oneColour) {
    // The fan's spans, row by row, merged where they meet: the pixels the scratch would hold, each
    // blended once (where the rounding of its corners lets two wedges share a pixel, as it always was).
    spans_.clear();
    for (std::size_t t = 0; t < triangles; ++t) {
      Setup s;
      if (!Prepare(vertices + 3 * t, clip, surface, s)) continue;
      ForEachSpan(s, [&](int py, int from, int to) { spans_.push_back({py, from, to}); });
    }
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.from < b.from; });
    const SDL_Color& c = vertices[0].color;
    const PixelBlend blend(SDL_MapRGBA(scratch_->format, c.r, c.g, c.b, c.a), scratch_->format->Ashift);
    for (std::size_t i = 0; i < spans_.size();) {
      const int y = spans_[i].y, from = spans_[i].from;
      int to = spans_[i].to;
      for (++i; i < spans_.size() && spans_[i].y == y && spans_[i].from <= to; ++i) to = std::max(to, spans_[i].to);
      std::uint32_t* row = Row(surface, y);
      for (int px = from; px < to; ++px) row[px] = blend.Over(row[px]);
    }
    return true;
  }
  int x0 = surface->w, y0 = surface->h, x1 = 0, y1 = 0;
  for (std::size_t t = 0; t < triangles; ++t) {
    Setup s;
    if (!Prepare(vertices + 3 * t, clip, surface, s)) continue;
    Write(scratch_, s, vertices + 3 * t);
    x0 = std::min(x0, s.x0);
    y0 = std::min(y0, s.y0);
    x1 = std::max(x1, s.x1);
    y1 = std::max(y1, s.y1);
  }
  if (x0 >= x1 || y0 >= y1) return true;
  // The pixels left transparent blend to what was there, so one blit of the box blends each triangle.
  SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect to = box;
  SDL_SetClipRect(surface, &clip);
  SDL_BlitSurface(scratch_, &box, surface, &to);
  // Transparent again for the next.
  for (int y = y0; y < y1; ++y) std::fill(Row(scratch_, y) + x0, Row(scratch_, y) + x1, 0u);
  return true;
}

bool TriangleRaster::BlendsLikeSdl(SDL_Surface* target) const {
  // The rule above is that of SDL's blit between formats of the same byte layout; whether this SDL
  // on this machine blends so is asked of it once: every alpha over a spread of colours.
  const SDL_PixelFormat* from = scratch_->format;
  const SDL_PixelFormat* to = target->format;
  if (from->Rmask != to->Rmask || from->Gmask != to->Gmask || from->Bmask != to->Bmask || from->Ashift % 8 != 0 ||
      from->Aloss != 0)
    return false;
  constexpr int kWidth = 256, kHeight = 16;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, from->format);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, to->format);
  bool same = source && sdl;
  if (same) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(kWidth) * kHeight);
    std::uint32_t noise = 0x9e3779b9u;
    auto next = [&] {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return noise;
    };
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t c = next();
        const std::uint32_t s = SDL_MapRGBA(from, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, static_cast<Uint8>(x));
        const std::uint32_t d = next();
        Row(source, y)[x] = s;
        Row(sdl, y)[x] = d;
        ours[static_cast<std::size_t>(y) * kWidth + x] = PixelBlend(s, from->Ashift).Over(d);
      }
    }
    SDL_BlitSurface(source, nullptr, sdl, nullptr);
    for (int y = 0; y < kHeight && same; ++y) {
      same = std::memcmp(Row(sdl, y), ours.data() + static_cast<std::size_t>(y) * kWidth, kWidth * 4) == 0;
    }
  }
  if (source) SDL_FreeSurface(source);
  if (sdl) SDL_FreeSurface(sdl);
  return same;
}

}  // namespace engine::sdl
