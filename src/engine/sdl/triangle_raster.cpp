#include "engine/sdl/triangle_raster.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/sdl/probe_noise.h"
#include "engine/sdl/sdl_rect_pairs.h"
#include "engine/sdl/surface_rows.h"

namespace engine::sdl {
namespace {

// Corners and surfaces within this many pixels keep SDL's edge sums (ints, on a grid of half pixels)
// far from overflowing, so that its arithmetic and this one's agree; and keep this one's in 32 bits:
// an edge function is at most two products of 16384 by 16385.
constexpr float kFarthest = 4096.f;
constexpr int kLargestSurface = 4096;

// One edge from corner a to corner b, on SDL's grid of half pixels, turned so that the inside is where
// its function is positive: at the centre of pixel (px, py) it is ex * (2py + 1 - ay) - ey * (2px + 1 - ax),
// and a pixel is in when it is at least `least` (0 on a top or left edge, else 1).
struct Edge {
  int ex, ey, ax, ay, least;
};

// A triangle ready to fill: its edges (each the weight of the corner facing it), twice its area on the
// grid, its box cut to the surface and the clip, [x0, x1) x [y0, y1) (`cut` when that cut its columns),
// and its corners by rows, the top one first (the middle one's row too).
struct Setup {
  Edge edges[3];
  std::int64_t area;
  int x0, y0, x1, y1;
  int top, middle, bottom;
  int middleRow;
  bool cut;
};

// a = q b + r with 0 <= r < b (b > 0), from one division.
void DivFloor(int a, int b, int& q, int& r) {
  q = a / b;
  r = a % b;
  if (r < 0) {
    --q;
    r += b;
  }
}

[[gnu::always_inline]] inline bool Prepare(const SDL_Vertex* t, const SDL_Rect& clip, const SDL_Surface* surface,
                                           Setup& s) {
  // SDL cuts each corner to a whole pixel (towards zero), then doubles it onto its grid.
  const int px[3] = {static_cast<int>(t[0].position.x), static_cast<int>(t[1].position.x),
                     static_cast<int>(t[2].position.x)};
  const int py[3] = {static_cast<int>(t[0].position.y), static_cast<int>(t[1].position.y),
                     static_cast<int>(t[2].position.y)};
  const int area = 4 * ((px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]));
  if (area == 0) return false;
  // The box runs from the least corner up to, not including, the greatest.
  const int left = std::min({px[0], px[1], px[2]}), right = std::max({px[0], px[1], px[2]});
  s.x0 = std::max({left, 0, clip.x});
  s.y0 = std::max({std::min({py[0], py[1], py[2]}), 0, clip.y});
  s.x1 = std::min({right, surface->w, clip.x + clip.w});
  s.y1 = std::min({std::max({py[0], py[1], py[2]}), surface->h, clip.y + clip.h});
  if (s.x0 >= s.x1 || s.y0 >= s.y1) return false;
  s.cut = s.x0 != left || s.x1 != right;
  const int sign = area > 0 ? 1 : -1;
  s.area = area * sign;
  auto edge = [&](int a, int b) {
    const int ex = 2 * sign * (px[b] - px[a]), ey = 2 * sign * (py[b] - py[a]);
    // Turned so, a top edge runs right and a left one up, whichever way the corners go round.
    const bool topLeft = ey < 0 || (ey == 0 && ex > 0);
    return Edge{ex, ey, 2 * px[a], 2 * py[a], topLeft ? 0 : 1};
  };
  s.edges[0] = edge(1, 2);
  s.edges[1] = edge(2, 0);
  s.edges[2] = edge(0, 1);
  int top = 0, middle = 1, bottom = 2;
  if (py[middle] < py[top]) std::swap(top, middle);
  if (py[bottom] < py[middle]) std::swap(middle, bottom);
  if (py[middle] < py[top]) std::swap(top, middle);
  s.top = top;
  s.middle = middle;
  s.bottom = bottom;
  s.middleRow = py[middle];
  return true;
}

// An edge function's bound floor(n / m) walked down the rows, n changing by `step` a row: a quotient
// and a remainder, so no division per row.
struct Walk {
  int q = 0, r = 0, dq = 0, dr = 0, m = 1;

  static Walk Of(int n, int step, int m) {
    Walk w;
    w.m = m;
    DivFloor(n, m, w.q, w.r);
    DivFloor(step, m, w.dq, w.dr);
    return w;
  }
  void Next() {
    q += dq;
    r += dr;
    if (r >= m) {
      ++q;
      r -= m;
    }
  }
};

// An edge's function at the centre of pixel (0, py).
int AtRowStart(const Edge& e, int py) { return e.ex * (2 * py + 1 - e.ay) - e.ey * (1 - e.ax); }

// The rows [y0, y1) between a left and a right bound, each walked on a row; with kCut, within the
// box's [x0, x1) (else the bounds lie within it already: a pixel whose centre is in the triangle is in
// the box of its corners).
template <bool kCut, class Span>
[[gnu::always_inline]] inline void Rows(SDL_Surface* surface, int x0, int x1, int y0, int y1, Walk& leftWalk,
                                        Walk& rightWalk, Span& span) {
  // Walked in copies, so that they stay in registers.
  Walk left = leftWalk, right = rightWalk;
  auto* row = reinterpret_cast<std::uint8_t*>(Row(surface, y0));
  const int pitch = surface->pitch;
  for (int py = y0; py < y1; ++py, row += pitch) {
    int lo = -left.q, hi = right.q + 1;
    if constexpr (kCut) {
      lo = std::max(lo, x0);
      hi = std::min(hi, x1);
    }
    if (lo < hi) span(py, reinterpret_cast<std::uint32_t*>(row), lo, hi);
    left.Next();
    right.Next();
  }
  leftWalk = left;
  rightWalk = right;
}

// An edge's bound walked from row py on: floor(n / |2 ey|), right of the edge where ey < 0 (in where
// n + |2 ey| px >= 0), left of it where ey > 0 (in where n - 2 ey px >= 0).
Walk WalkFrom(const Edge& e, int py) { return Walk::Of(AtRowStart(e, py) - e.least, 2 * e.ex, 2 * std::abs(e.ey)); }

// The rows [y0, y1) of the triangle's box, each between the bounds of its edges there. The edge from
// the top corner to the bottom one bounds every row on one side; on the other the edge from the top to
// the middle corner bounds the rows above the middle one's and the edge on from there those below
// (their lines cross at that corner, and the top-left rule moves a bound only off a line a pixel's
// centre is on, never past the other's: a centre, on an odd half-pixel row, is never on the corner's
// even one). A level edge bounds no row: it lies along the box's top or bottom, which the box's own
// rows already keep to (the triangle lies on the side of it the rows are on).
template <bool kCut, class Span>
[[gnu::always_inline]] inline void Walks(const Setup& s, SDL_Surface* surface, Span& span) {
  const int y0 = s.y0, y1 = s.y1;
  const Edge& longest = s.edges[s.middle];
  const bool longestOnRight = longest.ey > 0;
  Walk single = WalkFrom(longest, y0);
  const int split = std::clamp(s.middleRow, y0, y1);
  if (y0 < split) {
    Walk bound = WalkFrom(s.edges[s.bottom], y0);
    Rows<kCut>(surface, s.x0, s.x1, y0, split, longestOnRight ? bound : single, longestOnRight ? single : bound, span);
  }
  if (split < y1) {
    Walk bound = WalkFrom(s.edges[s.top], split);
    Rows<kCut>(surface, s.x0, s.x1, split, y1, longestOnRight ? bound : single, longestOnRight ? single : bound, span);
  }
}

// Calls span(py, row, from, to) for each row of the box with pixels in the triangle (`row` its pixels
// in `surface`), [from, to) being exactly those where every edge function reaches its least. An edge's
// function falls by 2 ey a pixel to the right, so a rising edge bounds the span on the right, a falling
// one on the left.
template <class Span>
void ForEachSpan(const Setup& s, SDL_Surface* surface, Span span) {
  if (s.cut) {
    Walks<true>(s, surface, span);
  } else {
    Walks<false>(s, surface, span);
  }
}

bool Uniform(const SDL_Vertex* t) {
  const std::uint32_t c = Bits(t[0].color);
  return Bits(t[1].color) == c && Bits(t[2].color) == c;
}

// SDL 2.26's blend of one pixel in a 32-bit format whose bytes are its channels, as its blit of a
// surface with alpha does it onto one of the same layout: nothing at alpha 0, the source at 255, else
// each colour byte (s a >> 8) + (d (255 - a) >> 8) and the alpha byte (255 a >> 8) + (d (255 - a) >> 8).
// Two bytes at a time in one product: 255 x 255 fits in the 16 bits each has, and no sum carries over
// into the next byte (the two parts add up to at most 254).
class PixelBlend {
 public:
  PixelBlend(std::uint32_t source, int alphaShift) : source_(source) {
    alpha_ = (source >> alphaShift) & 0xff;
    keep_ = 255 - alpha_;
    for (int lane = 0; lane < 4; ++lane) {
      const std::uint32_t s = lane * 8 == alphaShift ? 255 : (source >> (lane * 8)) & 0xff;
      add_ |= ((s * alpha_) >> 8) << (lane * 8);
    }
  }
  // Neither alpha 0 nor 255.
  std::uint32_t Mix(std::uint32_t d) const {
    constexpr std::uint32_t kEven = 0x00ff00ffu;
    const std::uint32_t even = ((d & kEven) * keep_ >> 8) & kEven;
    const std::uint32_t odd = (((d >> 8) & kEven) * keep_ >> 8) & kEven;
    return add_ + even + (odd << 8);
  }
  std::uint32_t Over(std::uint32_t d) const {
    if (alpha_ == 0) return d;
    if (alpha_ == 255) return source_;
    return Mix(d);
  }
  // Blends the pixels [from, to) of a row.
  void Span(std::uint32_t* row, int from, int to) const {
    if (alpha_ == 0) return;
    if (alpha_ == 255) {
      Paint(row + from, to - from, source_);
      return;
    }
    // Four pixels at a time in a vector of 16-bit lanes, then two in 64 bits, by the same sums: no
    // lane's product or sum leaves it.
    int px = from;
    if (to - px >= 4) {
      const Lanes32 add4 = Lanes32{} + add_;
      const Lanes16 keep = Lanes16{} + static_cast<std::uint16_t>(keep_);
      for (; px + 4 <= to; px += 4) {
        Lanes32 d;
        std::memcpy(&d, row + px, sizeof d);
        const Lanes16 even = reinterpret_cast<Lanes16>(d & 0x00ff00ffu) * keep >> 8;
        const Lanes16 odd = reinterpret_cast<Lanes16>((d >> 8) & 0x00ff00ffu) * keep >> 8;
        d = add4 + reinterpret_cast<Lanes32>(even) + (reinterpret_cast<Lanes32>(odd) << 8);
        std::memcpy(row + px, &d, sizeof d);
      }
    }
    constexpr std::uint64_t kEven = 0x00ff00ff00ff00ffu;
    const std::uint64_t add = std::uint64_t{add_} << 32 | add_;
    for (; px + 2 <= to; px += 2) {
      std::uint64_t d;
      std::memcpy(&d, row + px, sizeof d);
      const std::uint64_t even = ((d & kEven) * keep_ >> 8) & kEven;
      const std::uint64_t odd = (((d >> 8) & kEven) * keep_ >> 8) & kEven;
      d = add + even + (odd << 8);
      std::memcpy(row + px, &d, sizeof d);
    }
    if (px < to) row[px] = Mix(row[px]);
  }

 private:
  std::uint32_t source_;
  std::uint32_t alpha_;
  std::uint32_t keep_;
  std::uint32_t add_ = 0;
};

// The triangle's pixels as SDL mixes the corners' colours by their weights at each pixel centre, each
// channel rounded down (mapped in `format`), copied or with `blendShift` >= 0 blended. A function of its
// own, so that the one-colour fills keep their registers to themselves.
[[gnu::noinline]] void MixTriangle(SDL_Surface* target, const Setup& s, const SDL_Vertex* t,
                                   const SDL_PixelFormat* format, int blendShift) {
  const SDL_Color c0 = t[0].color, c1 = t[1].color, c2 = t[2].color;
  ForEachSpan(s, target, [&](int py, std::uint32_t* row, int from, int to) {
    const std::int64_t c[3] = {AtRowStart(s.edges[0], py), AtRowStart(s.edges[1], py), AtRowStart(s.edges[2], py)};
    for (int px = from; px < to; ++px) {
      const std::int64_t w0 = c[0] - 2 * std::int64_t{s.edges[0].ey} * px;
      const std::int64_t w1 = c[1] - 2 * std::int64_t{s.edges[1].ey} * px;
      const std::int64_t w2 = c[2] - 2 * std::int64_t{s.edges[2].ey} * px;
      auto mix = [&](int a, int b, int d) { return static_cast<Uint8>((w0 * a + w1 * b + w2 * d) / s.area); };
      const SDL_Color mixed{mix(c0.r, c1.r, c2.r), mix(c0.g, c1.g, c2.g), mix(c0.b, c1.b, c2.b), mix(c0.a, c1.a, c2.a)};
      const std::uint32_t colour = Map(format, mixed);
      row[px] = blendShift < 0 ? colour : PixelBlend(colour, blendShift).Over(row[px]);
    }
  });
}

// Writes the triangle's pixels into `target`: one mapped colour, or the corners' mixed (see
// MixTriangle); copied, or with `blendShift` >= 0 blended as SDL's blit would (the colour mapped in
// `format`, its alpha byte at that shift).
void Write(SDL_Surface* target, const Setup& s, const SDL_Vertex* t, const SDL_PixelFormat* format = nullptr,
           int blendShift = -1) {
  if (!format) format = target->format;
  if (!Uniform(t)) {
    MixTriangle(target, s, t, format, blendShift);
    return;
  }
  const std::uint32_t colour = Map(format, t[0].color);
  if (blendShift < 0) {
    ForEachSpan(s, target, [&](int, std::uint32_t* row, int from, int to) { Paint(row + from, to - from, colour); });
    return;
  }
  const PixelBlend blend(colour, blendShift);
  ForEachSpan(s, target, [&](int, std::uint32_t* row, int from, int to) { blend.Span(row, from, to); });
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

namespace {

// A float's bits without its sign, which order as the sizes do (a NaN's above every number's). By
// memcpy, as the web build's standard library has no std::bit_cast.
std::uint32_t SizeBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits & 0x7fffffffu;
}

}  // namespace

bool TriangleRaster::TakesTriangle(const SDL_Vertex* triangle) {
  std::uint32_t most = 0;
  for (int i = 0; i < 3; ++i)
    most = std::max({most, SizeBits(triangle[i].position.x), SizeBits(triangle[i].position.y)});
  return most <= SizeBits(kFarthest);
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
  if (!PrepareScratch(surface)) return false;
  if (ownBlend_) {
    // Blended straight onto the target, as SDL's blit of its scratch would.
    Write(surface, s, triangle, scratch_->format, scratch_->format->Ashift);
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
    oneColour = Bits(vertices[v].color) == Bits(vertices[0].color);
  if (ownBlend_ && oneColour) {
    // The pixels the scratch would hold, marked row by row in a mask of the fan's box and blended
    // run by run: each blended once (where the rounding of its corners lets two wedges share one).
    int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    int x1 = std::min(clip.x + clip.w, surface->w), y1 = std::min(clip.y + clip.h, surface->h);
    int left = x1, top = y1, right = x0, bottom = y0;
    for (std::size_t v = 0; v < 3 * triangles; ++v) {
      const int x = static_cast<int>(vertices[v].position.x), y = static_cast<int>(vertices[v].position.y);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    x0 = std::max(x0, left);
    y0 = std::max(y0, top);
    x1 = std::min(x1, right);
    y1 = std::min(y1, bottom);
    if (x0 >= x1 || y0 >= y1) return true;
    const auto words = static_cast<std::size_t>(x1 - x0 + 63) / 64;
    mask_.assign(words * static_cast<std::size_t>(y1 - y0), 0);
    for (std::size_t t = 0; t < triangles; ++t) {
      Setup s;
      if (!Prepare(vertices + 3 * t, clip, surface, s)) continue;
      ForEachSpan(s, surface, [&](int py, std::uint32_t*, int from, int to) {
        std::uint64_t* row = mask_.data() + words * static_cast<std::size_t>(py - y0);
        const int a = from - x0, last = to - 1 - x0;  // within [0, x1 - x0)
        const std::uint64_t head = ~std::uint64_t{0} << (a & 63), tail = ~std::uint64_t{0} >> (63 - (last & 63));
        if (a >> 6 == last >> 6) {
          row[a >> 6] |= head & tail;
          return;
        }
        row[a >> 6] |= head;
        for (int w = (a >> 6) + 1; w < last >> 6; ++w) row[w] = ~std::uint64_t{0};
        row[last >> 6] |= tail;
      });
    }
    const PixelBlend blend(Map(scratch_->format, vertices[0].color), scratch_->format->Ashift);
    const std::uint64_t* mask = mask_.data();
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = Row(surface, y) + x0;
      for (std::size_t w = 0; w < words; ++w, ++mask) {
        std::uint64_t bits = *mask;
        const int base = static_cast<int>(64 * w);
        while (bits) {
          const int from = std::countr_zero(bits);
          const int to = from + std::countr_one(bits >> from);
          blend.Span(row, base + from, base + to);
          bits = to == 64 ? 0 : bits & (~std::uint64_t{0} << to);
        }
      }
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

bool TriangleRaster::FillPairs(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices,
                               std::size_t triangles, bool blend) {
  for (std::size_t t = 0; t < triangles; ++t) {
    if (!TakesTriangle(vertices + 3 * t)) return false;
  }
  // Any triangle after a rectangle is blended, so the scratch may be needed even for opaque ones.
  if (!rects_.Takes(surface) || !PrepareScratch(surface)) return false;
  SdlRectPairs pairs(vertices, triangles);
  SdlRectPairs::Step step;
  while (pairs.Next(step)) {
    const SDL_Vertex* t = vertices + 3 * step.first;
    if (!step.pair) {
      Fill(surface, clip, t, blend);
    } else if (step.drawn) {
      rects_.Blend(surface, clip, step.rect, t[3].color);
      blend = true;  // SDL leaves its blend mode at blending for the rest of the call
    }
  }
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
    ProbeNoise noise(0x9e3779b9u);
    auto next = [&] { return noise.Next(); };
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
