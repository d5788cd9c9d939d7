/*
 * Draws the same triangles with SDL's software renderer and with TriangleRaster, over the same
 * noise, and demands the same bytes. Pair holds the two surfaces and passes a list to SDL and then
 * to the raster's Fill, FillPairs or BlendFan; the tests then ask FirstDifference. The shapes come
 * from tables of awkward cases and from seeded generators, so a failure can be repeated. Two fan
 * tests compare two rasters with each other instead, one blending by its own rule and one through
 * the scratch. The last test checks which triangles and surfaces the raster accepts.
 */
#include "engine/sdl/triangle_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kWidth = 128, kHeight = 96;

// The same starting pixels on two surfaces: one drawn on by SDL's software renderer, the other by the
// raster; after each triangle their bytes must agree.
class Pair {
 public:
  explicit Pair(std::uint32_t format, bool ownBlend = true) {
    raster_.SetOwnBlend(ownBlend);
    sdl_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    ours_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    renderer_ = SDL_CreateSoftwareRenderer(sdl_);
    // The seed is fixed, so a Pair of a given format starts from the same bytes, and the noise
    // reaches the alpha or unused byte as well.
    std::mt19937 noise(7);
    auto* a = static_cast<std::uint8_t*>(sdl_->pixels);
    for (int i = 0; i < sdl_->pitch * kHeight; ++i) a[i] = static_cast<std::uint8_t>(noise());
    std::memcpy(ours_->pixels, sdl_->pixels, static_cast<std::size_t>(sdl_->pitch) * kHeight);
  }
  // The renderer draws into sdl_, so it has to go before that surface.
  ~Pair() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(sdl_);
    SDL_FreeSurface(ours_);
  }
  bool ready() const { return sdl_ && ours_ && renderer_; }
  // Draws the whole list as one run that may halve rectangles, as SDL is given it.
  void SetPairs(bool on) { pairs_ = on; }

  // Pixels add up from call to call, so a triangle also blends over what earlier ones left. A
  // fatal assertion in here leaves this function alone, not the calling test, which goes on to its
  // own check.
  void Draw(const std::vector<SDL_Vertex>& vertices, bool blend, const std::optional<SDL_Rect>& clip,
            bool fan = false) {
    // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw blend
    // mode.
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    SDL_RenderFlush(renderer_);
    // The surface's clip as SDL's renderer sets it: the clip within the viewport (the whole surface).
    SDL_Rect surfaceClip{0, 0, kWidth, kHeight};
    if (clip) {
      const SDL_Rect all = surfaceClip;
      // For example {100, -10, 60, 50} becomes {100, 0, 28, 40} on this 128 by 96 surface. With no
      // overlap SDL_IntersectRect returns false, and an empty clip must keep the raster from
      // drawing, as the clip does for SDL.
      if (!SDL_IntersectRect(&all, &*clip, &surfaceClip)) surfaceClip = {0, 0, 0, 0};
    }
    // BlendFan is given no blend flag, so a caller that sets `fan` must set `blend` too, or SDL's
    // side would be drawn opaque. The last argument counts triangles, not corners.
    if (fan) {
      raster_.BlendFan(ours_, surfaceClip, vertices.data(), vertices.size() / 3);
      return;
    }
    if (pairs_) {
      // The whole run goes in one call, because whether a triangle is half of a rectangle depends
      // on its neighbour.
      ASSERT_TRUE(raster_.FillPairs(ours_, surfaceClip, vertices.data(), vertices.size() / 3, blend));
      return;
    }
    for (std::size_t v = 0; v + 2 < vertices.size(); v += 3) {
      // The raster is asked first, as some triangles are left to SDL; the bound v + 2 keeps an
      // incomplete last triple from being read.
      ASSERT_TRUE(TriangleRaster::TakesTriangle(vertices.data() + v));
      raster_.Fill(ours_, surfaceClip, vertices.data() + v, blend);
    }
  }

  // The first pixel that differs, or -1.
  int FirstDifference() const {
    // Rows are found by each surface's own pitch, so padding is not compared, but all four bytes
    // of a pixel are. The result unpacks as row and column: 300 is row 2, column 44, since 2 * 128
    // + 44 = 300.
    for (int y = 0; y < kHeight; ++y) {
      const auto* a = static_cast<const std::uint8_t*>(sdl_->pixels) + y * sdl_->pitch;
      const auto* b = static_cast<const std::uint8_t*>(ours_->pixels) + y * ours_->pitch;
      for (int x = 0; x < kWidth; ++x) {
        if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0) return y * kWidth + x;
      }
    }
    return -1;
  }

 private:
  SDL_Surface* sdl_ = nullptr;
  SDL_Surface* ours_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // One raster serves all of a Pair's draws, so what it may keep from one triangle to the next is
  // tested too.
  TriangleRaster raster_;
  bool pairs_ = false;
};

SDL_Vertex V(float x, float y, SDL_Color c = {200, 40, 90, 255}) { return {{x, y}, c, {0.f, 0.f}}; }

std::vector<SDL_Vertex> Tri(float x0, float y0, float x1, float y1, float x2, float y2,
                            SDL_Color c = {200, 40, 90, 255}) {
  return {V(x0, y0, c), V(x1, y1, c), V(x2, y2, c)};
}

// The window's format (no alpha: blends go through ARGB8888) and the canvas's (alpha: its own).
const std::uint32_t kFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32};

struct Case {
  const char* name;
  std::vector<SDL_Vertex> vertices;
  std::optional<SDL_Rect> clip;
};

std::vector<Case> TrickyCases() {
  const SDL_Color red{220, 30, 30, 255}, green{20, 200, 60, 160}, blue{10, 40, 230, 90};
  // Many of these turn on corners being cut to whole pixels. Corners such as (7.1, 7.9) and (7.8,
  // 7.2) both become (7, 7), and -0.9 cut towards zero is 0, where rounding down would give -1.
  // The cases named "the other way" repeat corners in the opposite winding, and the two halves of
  // a square test which of two neighbours owns the pixels on their shared edge.
  std::vector<Case> cases = {
      {"whole-pixel corners, clockwise", Tri(8, 8, 40, 8, 8, 40), {}},
      {"whole-pixel corners, the other way", Tri(8, 8, 8, 40, 40, 8), {}},
      {"the other half of a square (shared diagonal)", Tri(40, 8, 40, 40, 8, 40), {}},
      {"level top edge", Tri(10, 10, 50, 10, 30, 40), {}},
      {"level bottom edge", Tri(30, 10, 50, 40, 10, 40), {}},
      {"upright left edge", Tri(10, 10, 10, 50, 40, 30), {}},
      {"upright right edge", Tri(40, 10, 40, 50, 10, 30), {}},
      {"thin sliver", Tri(10.2f, 10.7f, 100.9f, 11.3f, 10.5f, 12.1f), {}},
      {"one pixel high", Tri(5, 20, 90, 21, 6, 21), {}},
      {"one pixel wide", Tri(20, 5, 21, 80, 21, 6), {}},
      {"collinear", Tri(0, 0, 10, 10, 20, 20), {}},
      {"two corners on one spot", Tri(5, 5, 5, 5, 30, 40), {}},
      {"all within one pixel", Tri(5.1f, 5.2f, 5.9f, 5.3f, 5.4f, 5.95f), {}},
      {"sub-pixel corners", Tri(3.99f, 4.01f, 20.5f, 4.49f, 3.2f, 30.999f), {}},
      {"corners that cut to one spot", Tri(7.1f, 7.9f, 7.8f, 7.2f, 7.5f, 7.5f), {}},
      {"negative corners cut towards zero", Tri(-0.5f, -0.7f, 30.3f, -0.2f, -0.9f, 25.6f), {}},
      {"partly off the surface", Tri(-20, -20, 150, 30, 30, 150), {}},
      {"off every edge", Tri(-60, 48, 64, -70, 200, 130), {}},
      {"wholly off the surface", Tri(-50, -50, -10, -40, -30, -5), {}},
      {"under a clip", Tri(0, 0, 120, 20, 30, 90), SDL_Rect{20, 15, 50, 40}},
      {"edge on the clip's edge", Tri(20, 10, 20, 80, 90, 45), SDL_Rect{20, 10, 30, 30}},
      {"clip partly off the surface", Tri(-10, 5, 127, 40, 60, 95), SDL_Rect{100, -10, 60, 50}},
      {"clip apart from it", Tri(0, 0, 30, 0, 0, 30), SDL_Rect{60, 60, 10, 10}},
      {"large", Tri(-1000, -1000, 3000, 10, 10, 3000), {}},
      {"large, the other way, clipped", Tri(-1000, -1000, 10, 3000, 3000, 10), SDL_Rect{3, 4, 70, 60}},
      {"mixed colours", {V(5, 5, red), V(100, 20, green), V(30, 90, blue)}, {}},
      {"mixed colours, the other way, clipped",
       {V(5, 5, red), V(30, 90, blue), V(100, 20, green)},
       SDL_Rect{10, 10, 50, 50}},
      {"mixed colours, large", {V(-500, -300, red), V(900, 40, green), V(20, 700, blue)}, {}},
  };
  return cases;
}

// Each case in every format, opaque and (its alphas lowered) blended, against SDL's own pixels.
void ExpectSdlsPixels(const std::vector<Case>& cases, bool pairs) {
  for (std::uint32_t format : kFormats) {
    for (bool blend : {false, true}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << (blend ? " blended: " : ": ") << c.name);
        // A new Pair for each case keeps one case's mismatch out of the next, and EXPECT below
        // lets the rest of the table run.
        Pair pair(format);
        ASSERT_TRUE(pair.ready()) << SDL_GetError();
        pair.SetPairs(pairs);
        std::vector<SDL_Vertex> vertices = c.vertices;
        // This maps 255 to 147, 160 to 100 and 90 to 65, and cannot leave 20 to 147, so the blend
        // is neither invisible nor plain opaque.
        if (blend)
          for (SDL_Vertex& v : vertices) v.color.a = static_cast<Uint8>(v.color.a / 2 + 20);
        pair.Draw(vertices, blend, c.clip);
        EXPECT_EQ(pair.FirstDifference(), -1);
      }
    }
  }
}

TEST(TriangleRasterTest, TrickyTrianglesHaveSdlsPixels) { ExpectSdlsPixels(TrickyCases(), false); }

TEST(TriangleRasterTest, RandomTrianglesHaveSdlsPixels) {
  std::mt19937 random(2024);
  // Up to 40 pixels off either side. If 12.7 is drawn, the result is 12 or 12.5 about a quarter of
  // the time each and 12.7 otherwise.
  auto coordinate = [&](int extent) {
    std::uniform_real_distribution<float> spread(-40.f, static_cast<float>(extent) + 40.f);
    const float x = spread(random);
    switch (random() % 4) {  // whole and half pixels, where the rules decide most
      case 0:
        return std::floor(x);
      case 1:
        return std::floor(x) + 0.5f;
      default:
        return x;
    }
  };
  auto colour = [&](bool blend) {
    return SDL_Color{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                     blend ? static_cast<Uint8>(random()) : Uint8{255}};
  };
  // Blended by our rule and through the scratch and SDL's blit.
  for (const auto& [format, ownBlend] : {std::pair{kFormats[0], true}, std::pair{kFormats[1], true},
                                         std::pair{kFormats[0], false}, std::pair{kFormats[1], false}}) {
    // One Pair takes all 2500 triangles, so the test has to stop at the first difference: it could
    // stay on the surface and be reported for later triangles too.
    Pair pair(format, ownBlend);
    ASSERT_TRUE(pair.ready()) << SDL_GetError();
    for (int i = 0; i < 2500; ++i) {
      const bool blend = random() % 3 == 0;
      const bool mixed = random() % 5 == 0;
      const SDL_Color c = colour(blend);
      // Small ones mostly, as the battle's are, and some across the surface.
      const bool small = random() % 4 != 0;
      const float cx = coordinate(kWidth), cy = coordinate(kHeight);
      std::vector<SDL_Vertex> vertices;
      for (int k = 0; k < 3; ++k) {
        float x = coordinate(kWidth), y = coordinate(kHeight);
        if (small) {
          // Pulls the corner to a tenth of its distance from (cx, cy): with cx = 50, an x of 90
          // becomes 54. The full spread of 208 pixels across shrinks to about 21.
          x = cx + (x - cx) * 0.1f;
          y = cy + (y - cy) * 0.1f;
        }
        vertices.push_back(V(x, y, mixed ? colour(blend) : c));
      }
      std::optional<SDL_Rect> clip;
      if (random() % 3 == 0) {
        // The clip may start off the surface or run past it, and one such as x = -10 with width 5
        // misses it, which takes Draw's empty-clip branch.
        clip = SDL_Rect{static_cast<int>(random() % kWidth) - 10, static_cast<int>(random() % kHeight) - 10,
                        static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 60) + 1};
      }
      pair.Draw(vertices, blend, clip);
      ASSERT_EQ(pair.FirstDifference(), -1)
          << SDL_GetPixelFormatName(format) << " triangle " << i << ": (" << vertices[0].position.x << ", "
          << vertices[0].position.y << ") (" << vertices[1].position.x << ", " << vertices[1].position.y << ") ("
          << vertices[2].position.x << ", " << vertices[2].position.y << ")" << (blend ? " blended" : "")
          << (mixed ? " mixed" : "") << (clip ? " clipped" : "");
    }
  }
}

// Every alpha, over a surface of noise (its alpha bytes too), in every colour channel's worth of values.
TEST(TriangleRasterTest, EveryAlphaBlendsAsSdlsBlit) {
  std::mt19937 random(99);
  for (std::uint32_t format : kFormats) {
    Pair pair(format);
    ASSERT_TRUE(pair.ready()) << SDL_GetError();
    for (int a = 0; a < 256; ++a) {
      const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                        static_cast<Uint8>(a)};
      // The triangle reaches past all four edges and covers much of the surface. Each alpha blends
      // over what the last one left, so the backgrounds vary as well.
      pair.Draw(Tri(-5, -5, 140, 3, 10, 100, c), true, {});
      ASSERT_EQ(pair.FirstDifference(), -1) << SDL_GetPixelFormatName(format) << " alpha " << a;
    }
  }
}

// The battle's triangles are mostly a few pixels: every small shape on whole and half pixels and just
// beside them (corners, and so edges, on pixel centres and edges), every way round, in every alpha.
TEST(TriangleRasterTest, TinyTrianglesAndSliversHaveSdlsPixels) {
  // 0.49 and 0.51 lie just on either side of a pixel's centre and 0.99 just short of the next
  // pixel; the same offset goes to x and y.
  const float offsets[] = {0.f, 0.5f, 0.49f, 0.51f, 0.99f};
  std::mt19937 random(31);
  for (std::uint32_t format : kFormats) {
    Pair pair(format);
    ASSERT_TRUE(pair.ready()) << SDL_GetError();
    int alpha = 0;
    for (int w = 0; w <= 3; ++w) {
      for (int h = 0; h <= 3; ++h) {
        for (float dx : offsets) {
          for (int shape = 0; shape < 4; ++shape) {
            // The furthest corner is at about x = 90.3 and y = 82, inside 128 by 96, so no edge of
            // the surface hides a difference in these shapes.
            const float x = 20.f + dx + static_cast<float>(random() % 60),
                        y = 10.f + dx + static_cast<float>(random() % 60);
            const float fw = static_cast<float>(w), fh = static_cast<float>(h);
            std::vector<SDL_Vertex> t;
            switch (shape) {
              case 0:  // a right angle
                t = Tri(x, y, x + fw, y, x, y + fh);
                break;
              case 1:  // a point up, the other way round
                t = Tri(x, y, x + fw * 0.5f + 0.3f, y + fh, x + fw, y + 0.4f);
                break;
              case 2:  // a sliver from corner to corner
                t = Tri(x, y, x + fw + 7.f, y + fh, x + fw + 7.3f, y + fh + 0.6f);
                break;
              default:  // a tall sliver
                t = Tri(x, y, x + fw + 0.7f, y + fh + 9.f, x + 0.2f, y + fh + 8.5f);
                break;
            }
            // The 320 shapes of a format step the alpha from 0 to 255 and then round again. Where
            // it divides by 3 the shape is drawn opaque with alpha 255; the others blend with it.
            // The corners differ in colour but share the alpha.
            const bool blend = alpha % 3 != 0;
            for (SDL_Vertex& v : t)
              v.color = {static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                         blend ? static_cast<Uint8>(alpha) : Uint8{255}};
            alpha = (alpha + 1) % 256;
            pair.Draw(t, blend, {});
            ASSERT_EQ(pair.FirstDifference(), -1)
                << SDL_GetPixelFormatName(format) << " " << w << "x" << h << " shape " << shape << " at (" << x << ", "
                << y << ")" << (blend ? " blended" : "");
          }
        }
      }
    }
  }
}

// Random fans blended whole (wedges of a disc, some wide, some overlapping, some under a clip) give what
// SDL's blit of the scratch gives: each pixel in any of them blended once.
TEST(TriangleRasterTest, RandomFansBlendOnceAsThroughTheScratch) {
  std::mt19937 random(5);
  for (std::uint32_t format : kFormats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    ASSERT_TRUE(ours && theirs);
    auto* a = static_cast<std::uint8_t*>(ours->pixels);
    for (int i = 0; i < ours->pitch * kHeight; ++i) a[i] = static_cast<std::uint8_t>(random());
    std::memcpy(theirs->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * kHeight);
    // `own` keeps its default blending while `through` is sent by the scratch, so the two routes
    // are compared without SDL's renderer.
    TriangleRaster own, through;
    through.SetOwnBlend(false);
    for (int fan = 0; fan < 300; ++fan) {
      const float cx = static_cast<float>(random() % 160) - 16.f, cy = static_cast<float>(random() % 120) - 12.f;
      const float rx = 2.f + static_cast<float>(random() % 90), ry = 2.f + static_cast<float>(random() % 60);
      const int wedges = 1 + static_cast<int>(random() % 24);
      // In radians, on the end angle alone. With 24 wedges each spans about 0.26, so 0.4 more
      // carries a wedge over the next one and into the one after.
      const float jitter = random() % 3 == 0 ? 0.4f : 0.f;  // corners a little off: wedges that overlap
      const SDL_Color shade{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                            static_cast<Uint8>(random())};
      std::vector<SDL_Vertex> vertices;
      for (int i = 0; i < wedges; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(wedges);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(wedges) + jitter;
        vertices.push_back(V(cx + 0.3f, cy + 0.7f, shade));
        vertices.push_back(V(cx + rx * std::cos(a0), cy - ry * std::sin(a0), shade));
        vertices.push_back(V(cx + rx * std::cos(a1), cy - ry * std::sin(a1), shade));
      }
      SDL_Rect clip{0, 0, kWidth, kHeight};
      if (random() % 3 == 0) {
        clip = {static_cast<int>(random() % 60), static_cast<int>(random() % 40), 1 + static_cast<int>(random() % 80),
                1 + static_cast<int>(random() % 60)};
        SDL_Rect all{0, 0, kWidth, kHeight};
        // The clip starts inside the surface and is at least one pixel each way, so the overlap
        // can't be empty and the result needs no check.
        SDL_IntersectRect(&all, &clip, &clip);
      }
      ASSERT_TRUE(own.BlendFan(ours, clip, vertices.data(), vertices.size() / 3));
      ASSERT_TRUE(through.BlendFan(theirs, clip, vertices.data(), vertices.size() / 3));
      ASSERT_EQ(std::memcmp(ours->pixels, theirs->pixels, static_cast<std::size_t>(ours->pitch) * kHeight), 0)
          << "fan " << fan << " of " << wedges << " wedges at (" << cx << ", " << cy << ")";
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
  }
}

// A disc's wedges around one centre, blended in one go, against SDL blending each on its own.
TEST(TriangleRasterTest, FanBlendedWholeHasSdlsPixels) {
  for (std::uint32_t format : kFormats) {
    for (const std::optional<SDL_Rect>& clip :
         {std::optional<SDL_Rect>{}, std::optional<SDL_Rect>{{50, 30, 40, 100}}}) {
      SCOPED_TRACE(SDL_GetPixelFormatName(format));
      Pair pair(format);
      ASSERT_TRUE(pair.ready()) << SDL_GetError();
      std::vector<SDL_Vertex> fan;
      const SDL_Color shade{0, 0, 0, 87};
      constexpr int kWedges = 12;
      for (int i = 0; i < kWedges; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kWedges;
        // The end of wedge i is worked out just as the start of wedge i + 1, so neighbours share a
        // rim corner exactly. Without overlap, SDL blending them one by one and the raster
        // blending them once must agree.
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kWedges;
        fan.push_back(V(60.3f, 47.8f, shade));
        fan.push_back(V(60.3f + 37.f * std::cos(a0), 47.8f - 25.f * std::sin(a0), shade));
        fan.push_back(V(60.3f + 37.f * std::cos(a1), 47.8f - 25.f * std::sin(a1), shade));
      }
      pair.Draw(fan, true, clip, true);
      EXPECT_EQ(pair.FirstDifference(), -1);
    }
  }
}

// Wedges that overlap (as rounded corners can make two of a disc's do): blended in one go, a pixel two
// share is blended once, by our rule as through the scratch and SDL's blit.
TEST(TriangleRasterTest, OverlappingWedgesOfAFanAreBlendedOnceAsThroughTheScratch) {
  for (std::uint32_t format : kFormats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    ASSERT_TRUE(ours && scratch);
    std::mt19937 noise(3);
    auto* a = static_cast<std::uint8_t*>(ours->pixels);
    for (int i = 0; i < ours->pitch * kHeight; ++i) a[i] = static_cast<std::uint8_t>(noise());
    std::memcpy(scratch->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * kHeight);
    const SDL_Color shade{20, 10, 40, 120};
    // Seen from (60, 50), with y downwards, the first wedge spans about -11 to 53 degrees and the
    // second 37 to 120, so they share a slice; the third, from -135 to -34, meets them at the
    // centre.
    std::vector<SDL_Vertex> fan = Tri(60, 50, 110, 40, 90, 90, shade);
    for (const SDL_Vertex& v : Tri(60, 50, 100, 80, 40, 85, shade)) fan.push_back(v);
    for (const SDL_Vertex& v : Tri(60, 50, 30, 20, 120, 10, shade)) fan.push_back(v);
    TriangleRaster own, through;
    through.SetOwnBlend(false);
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    own.BlendFan(ours, clip, fan.data(), 3);
    through.BlendFan(scratch, clip, fan.data(), 3);
    EXPECT_EQ(std::memcmp(ours->pixels, scratch->pixels, static_cast<std::size_t>(ours->pitch) * kHeight), 0);
    // And not as blended one wedge after the other, which would darken the shared pixels twice.
    TriangleRaster single;
    for (int t = 0; t < 3; ++t) single.Fill(scratch, clip, fan.data() + 3 * t, true);
    EXPECT_NE(std::memcmp(ours->pixels, scratch->pixels, static_cast<std::size_t>(ours->pitch) * kHeight), 0);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(scratch);
  }
}

// Two halves of a rectangle, from (x0, y0) to (x1, y1), split along one diagonal or the other, their
// corners in the order given by `order` (a permutation's number) and the second triangle's too.
std::vector<SDL_Vertex> Halves(float x0, float y0, float x1, float y1, bool otherDiagonal, int order, SDL_Color c) {
  const SDL_Vertex tl = V(x0, y0, c), tr = V(x1, y0, c), br = V(x1, y1, c), bl = V(x0, y1, c);
  // In each half the two ends of the shared diagonal come first and the corner of its own last,
  // before the reordering.
  std::vector<SDL_Vertex> first = otherDiagonal ? std::vector{tr, bl, tl} : std::vector{tl, br, tr};
  std::vector<SDL_Vertex> second = otherDiagonal ? std::vector{tr, bl, br} : std::vector{tl, br, bl};
  const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::vector<SDL_Vertex> out;
  // The order holds two base-6 digits: 17 gives 17 % 6 = 5, so the first half runs {2, 1, 0}, and
  // 17 / 6 = 2, so the second runs {1, 0, 2}. Orders 0 to 35 give the 36 combinations and larger
  // ones wrap; a negative one would index outside the table.
  for (int i : perms[order % 6]) out.push_back(first[i]);
  for (int i : perms[(order / 6) % 6]) out.push_back(second[i]);
  return out;
}

std::vector<SDL_Vertex> Join(std::vector<SDL_Vertex> a, const std::vector<SDL_Vertex>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs of triangles that may halve rectangles, drawn whole: SDL fills the pairs it finds as rectangles
// (by their float corners, cut to whole pixels, blended even in an opaque run, and every triangle after
// one blended too), the rest as triangles.
std::vector<Case> PairCases() {
  const SDL_Color c{200, 40, 90, 255}, d{20, 140, 90, 255};
  // Worked for the split corners 10.7 to 20.2: the float difference 9.5 is cut to a width of 9,
  // where cutting the corners first would give 20 - 10 = 10. A difference under one pixel, as from
  // 20.1 to 20.6, is expected to fill one pixel, while a difference of zero fills none. The near
  // misses, with one corner at 31 instead of 30 or in another colour, are expected to fall back to
  // triangles.
  return {
      {"a square, one diagonal", Halves(10, 10, 40, 30, false, 0, c), {}},
      {"a square, the other diagonal", Halves(10, 10, 40, 30, true, 0, c), {}},
      {"corners in another order", Halves(10, 10, 40, 30, false, 17, c), {}},
      {"corners in another order, the other diagonal", Halves(10, 10, 40, 30, true, 29, c), {}},
      {"split corners: the width cut from the float difference", Halves(10.7f, 5.6f, 20.2f, 9.1f, false, 0, c), {}},
      {"split corners, the other diagonal", Halves(3.2f, 50.9f, 3.9f, 60.1f, true, 7, c), {}},
      {"one pixel", Halves(20, 20, 21, 21, false, 3, c), {}},
      {"under one pixel: still one", Halves(20.1f, 20.2f, 20.6f, 20.9f, false, 0, c), {}},
      {"one pixel high", Halves(5, 40, 90, 41, true, 0, c), {}},
      {"no width: none", Halves(30, 30, 30, 50, false, 0, c), {}},
      {"negative corners cut towards zero", Halves(-3.5f, -2.5f, 20.5f, 10.5f, false, 0, c), {}},
      {"off the surface", Halves(-40, -20, 200, 150, false, 0, c), {}},
      {"wholly off", Halves(-40, -20, -5, -3, true, 0, c), {}},
      {"clipped", Halves(5, 5, 100, 80, false, 0, c), SDL_Rect{20, 30, 40, 20}},
      {"clipped, partly off", Halves(5, 5, 100, 80, true, 0, c), SDL_Rect{-10, 60, 200, 100}},
      {"two colours: triangles", Join(Tri(10, 10, 40, 30, 40, 10, c), Tri(10, 10, 40, 30, 10, 30, d)), {}},
      {"one corner in another colour: triangles",
       {V(10, 10, c), V(40, 30, c), V(40, 10, c), V(10, 10, d), V(40, 30, c), V(10, 30, c)},
       {}},
      {"not a rectangle: triangles", Join(Tri(10, 10, 40, 30, 40, 10, c), Tri(10, 10, 40, 30, 10, 31, c)), {}},
      {"three halves: the first two pair",
       Join(Halves(10, 10, 40, 30, false, 0, c), Tri(40, 30, 10, 30, 10, 60, c)),
       {}},
      {"a triangle, then a pair", Join(Tri(50, 50, 60, 50, 50, 70, d), Halves(10, 10, 40, 30, false, 0, c)), {}},
      {"pairs after a pair", Join(Halves(10, 10, 40, 30, false, 0, c), Halves(50, 40, 90, 70, true, 9, d)), {}},
      {"a pair, then triangles",
       Join(Halves(10, 10, 40, 30, false, 0, {200, 40, 90, 120}), Tri(20, 20, 60, 20, 20, 60, {10, 220, 30, 150})),
       {}},
      {"the same triangle twice", Join(Tri(10, 10, 40, 30, 40, 10, c), Tri(10, 10, 40, 30, 40, 10, c)), {}},
  };
}

TEST(TriangleRasterTest, RectangleHalvesHaveSdlsPixels) { ExpectSdlsPixels(PairCases(), true); }

// Every alpha, in runs opaque and blended: the rectangle blends by SDL's fill's rule, and so does the
// triangle after it, opaque run or not.
TEST(TriangleRasterTest, RectangleHalvesInEveryAlphaHaveSdlsPixels) {
  std::mt19937 random(12);
  for (std::uint32_t format : kFormats) {
    Pair pair(format);
    ASSERT_TRUE(pair.ready()) << SDL_GetError();
    pair.SetPairs(true);
    for (int a = 0; a < 256; ++a) {
      const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                        static_cast<Uint8>(a)};
      // Odd alphas go in opaque runs, because a rectangle is blended there too. The alpha also
      // picks the diagonal and the order of corners; orders from 36 up wrap, so the 256 values
      // pass through the 36 orders about seven times.
      const bool blend = a % 2 == 0;
      const std::vector<SDL_Vertex> run =
          Join(Halves(-3, 2, 130, 60, a % 3 == 0, a, c), Tri(5, 50, 120, 50, 5, 95, {c.b, c.r, c.g, c.a}));
      pair.Draw(run, blend, {});
      ASSERT_EQ(pair.FirstDifference(), -1)
          << SDL_GetPixelFormatName(format) << " alpha " << a << (blend ? " blended" : "");
    }
  }
}

// Random runs of rectangles' halves, right triangles that pair with nothing and near misses, on whole,
// half and split pixels, in any order of corners, under clips, opaque and blended.
TEST(TriangleRasterTest, RandomRunsOfHalvesHaveSdlsPixels) {
  std::mt19937 random(77);
  const float fractions[] = {0.f, 0.5f, 0.25f, 0.75f, 0.9f, 0.1f};
  // Whole numbers from -10 to extent + 9, plus a fraction: for a width of 128 that is -10 to
  // 137.9.
  auto coordinate = [&](int extent) {
    return static_cast<float>(static_cast<int>(random() % (extent + 20)) - 10) + fractions[random() % 6];
  };
  for (std::uint32_t format : kFormats) {
    Pair pair(format);
    ASSERT_TRUE(pair.ready()) << SDL_GetError();
    pair.SetPairs(true);
    for (int run = 0; run < 600; ++run) {
      const bool blend = random() % 2 == 0;
      // An opaque run gets a random alpha about one time in four, since that alpha still shows
      // where a pair is filled as a rectangle.
      const Uint8 alpha = blend || random() % 4 == 0 ? static_cast<Uint8>(random()) : Uint8{255};
      SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()), alpha};
      std::vector<SDL_Vertex> vertices;
      const int pieces = 1 + static_cast<int>(random() % 5);
      for (int i = 0; i < pieces; ++i) {
        // Just red changes, and about one time in three, so neighbouring pieces often share a
        // colour and colour alone doesn't keep them apart.
        if (random() % 3 == 0) c.r = static_cast<Uint8>(random());
        float x0 = coordinate(kWidth), y0 = coordinate(kHeight);
        // About half the time the far side is 0 to 7 pixels off, with the same fraction, so thin
        // and zero-width rectangles turn up often.
        float x1 = random() % 2 ? x0 + static_cast<float>(random() % 8) : coordinate(kWidth);
        float y1 = random() % 2 ? y0 + static_cast<float>(random() % 8) : coordinate(kHeight);
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        switch (random() % 4) {
          // A lone triangle moves the following halves on by one place in the run, so pairs also
          // begin at odd triangles.
          case 0:  // a lone right triangle
            vertices = Join(vertices, Tri(x0, y0, x1, y0, x0, y1, c));
            break;
          case 1: {  // two halves, one of them a little off
            std::vector<SDL_Vertex> h = Halves(x0, y0, x1, y1, random() % 2 == 0, static_cast<int>(random() % 36), c);
            // Indices 3 to 5 are the second half's corners; one of them is moved by half a pixel
            // to make a near miss. The raster must turn the pair down just where SDL does.
            h[3 + random() % 3].position.x += 0.5f;
            vertices = Join(vertices, h);
            break;
          }
          default:
            vertices = Join(vertices, Halves(x0, y0, x1, y1, random() % 2 == 0, static_cast<int>(random() % 36), c));
            break;
        }
      }
      std::optional<SDL_Rect> clip;
      if (random() % 3 == 0) {
        clip = SDL_Rect{static_cast<int>(random() % kWidth) - 10, static_cast<int>(random() % kHeight) - 10,
                        static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 60) + 1};
      }
      pair.Draw(vertices, blend, clip);
      ASSERT_EQ(pair.FirstDifference(), -1) << SDL_GetPixelFormatName(format) << " run " << run << " of " << pieces
                                            << (blend ? " blended" : "") << (clip ? " clipped" : "");
    }
  }
}

TEST(TriangleRasterTest, FarCornersAndOddSurfacesAreLeftToSdl) {
  // Corners 4000 from the origin are taken and one at -5000 is not, so the limit lies between
  // them.
  EXPECT_TRUE(TriangleRaster::TakesTriangle(Tri(-4000, 0, 4000, 10, 0, 4000).data()));
  EXPECT_FALSE(TriangleRaster::TakesTriangle(Tri(-5000, 0, 10, 10, 0, 20).data()));
  EXPECT_FALSE(TriangleRaster::TakesTriangle(Tri(0, 0, 10, 1e9f, 0, 20).data()));
  // Ordered comparisons with NaN are false, so a range test has to be written to accept what is
  // inside, not to refuse what is outside.
  EXPECT_FALSE(TriangleRaster::TakesTriangle(Tri(0, 0, 10, 10, std::nanf(""), 20).data()));
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_TRUE(small);
  EXPECT_FALSE(TriangleRaster::TakesSurface(small));
  SDL_FreeSurface(small);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(window);
  EXPECT_TRUE(TriangleRaster::TakesSurface(window));
  SDL_FreeSurface(window);
}

}  // namespace
}  // namespace engine::sdl
