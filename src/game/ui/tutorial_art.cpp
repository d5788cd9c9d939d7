/*
 * Paints four small pictures in memory, pixel by pixel, and keeps them for the life of the
 * program. Each scene function layers shapes from back to front on its own Painter, since a later
 * shape covers an earlier one. A shape is a signed distance function that Fill turns into coverage
 * and Blend mixes into the RGBA bytes.
 */
#include "game/ui/tutorial_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace bastivor {
namespace {

// Channels run from 0 to 1; Blend clamps them and scales to bytes, so 0.82 is stored as 209.
struct Rgb {
  float r, g, b;
};

constexpr Rgb kSky{0.16f, 0.22f, 0.32f};
constexpr Rgb kGrass{0.30f, 0.55f, 0.30f};
constexpr Rgb kPath{0.62f, 0.52f, 0.36f};
constexpr Rgb kStone{0.70f, 0.72f, 0.78f};
constexpr Rgb kStoneDark{0.42f, 0.45f, 0.52f};
constexpr Rgb kRoof{0.25f, 0.47f, 0.80f};
constexpr Rgb kGold{1.f, 0.82f, 0.25f};
constexpr Rgb kGoldDark{0.75f, 0.50f, 0.08f};
constexpr Rgb kMonster{0.85f, 0.30f, 0.28f};
constexpr Rgb kWhite{0.97f, 0.97f, 0.98f};
constexpr Rgb kInk{0.08f, 0.08f, 0.10f};
constexpr Rgb kGreen{0.35f, 0.85f, 0.40f};

// A small painter over one picture: shapes in pixel coordinates, edges smoothed over a pixel.
class Painter {
 public:
  Painter() {
    image_ = std::make_shared<engine::Image>();
    image_->width = TutorialArt::kWidth;
    image_->height = TutorialArt::kHeight;
    image_->rgba.assign(static_cast<std::size_t>(TutorialArt::kWidth) * TutorialArt::kHeight * 4, 0);
  }

  // `inside(x, y)` is the signed distance into the shape, in pixels.
  void Fill(Rgb c, const std::function<float(float, float)>& inside, float alpha = 1.f) {
    for (int y = 0; y < image_->height; ++y) {
      for (int x = 0; x < image_->width; ++x) {
        // Sampled at the pixel's centre: on the edge it is half covered, half a pixel inside
        // fully, half a pixel outside not at all. A side at y = 40 is therefore sharp, as the
        // centres 39.5 and 40.5 give 0 and 1.
        const float cover = std::clamp(inside(x + 0.5f, y + 0.5f) + 0.5f, 0.f, 1.f) * alpha;
        if (cover <= 0.f) continue;
        Blend(x, y, c, cover);
      }
    }
  }
  void Rect(float x0, float y0, float x1, float y1, Rgb c) {
    Fill(c, [=](float x, float y) { return std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y)); });
  }
  void Disc(float cx, float cy, float radius, Rgb c, float alpha = 1.f) {
    Fill(
        c, [=](float x, float y) { return radius - std::hypot(x - cx, y - cy); }, alpha);
  }
  // A convex polygon given clockwise on screen (y down).
  void Polygon(std::initializer_list<std::array<float, 2>> points, Rgb c) {
    std::vector<std::array<float, 2>> p(points);
    Fill(c, [p](float x, float y) {
      float d = 1e9f;
      for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        const float ex = b[0] - a[0], ey = b[1] - a[1];
        const float len = std::hypot(ex, ey);
        // Distance to the edge's line, positive on the inner side for clockwise corners; the
        // smallest one decides. Listed the other way round, a polygon would paint nothing inside.
        d = std::min(d, ((x - a[0]) * ey - (y - a[1]) * ex) / len * -1.f);
      }
      return d;
    });
  }
  engine::ImageRef Done() {
    image_->version = 1;
    return image_;
  }

 private:
  void Blend(int x, int y, Rgb c, float a) {
    const std::size_t i = (static_cast<std::size_t>(y) * image_->width + x) * 4;
    auto& px = image_->rgba;
    const float dstA = px[i + 3] / 255.f;
    const float outA = a + dstA * (1.f - a);
    const auto mix = [&](float src, std::uint8_t dst) {
      // Colours are stored unmultiplied by alpha, hence the division by outA. Half coverage on an
      // empty pixel gives alpha 0.5 but the full source colour, so edges do not darken. The floor
      // keeps the divisor above zero.
      const float v = (src * a + dst / 255.f * dstA * (1.f - a)) / std::max(outA, 1e-6f);
      return static_cast<std::uint8_t>(std::lround(255.f * std::clamp(v, 0.f, 1.f)));
    };
    px[i] = mix(c.r, px[i]);
    px[i + 1] = mix(c.g, px[i + 1]);
    px[i + 2] = mix(c.b, px[i + 2]);
    px[i + 3] = static_cast<std::uint8_t>(std::lround(255.f * outA));
  }
  std::shared_ptr<engine::Image> image_;
};

// Sky, a band of grass with the path across it: the battlefield every hint is drawn on.
void Field(Painter& p) {
  p.Rect(0, 0, TutorialArt::kWidth, TutorialArt::kHeight, kSky);
  p.Rect(0, 40, TutorialArt::kWidth, TutorialArt::kHeight, kGrass);
  p.Rect(0, 70, TutorialArt::kWidth, 88, kPath);
}

// `base` is the y of the foot and the tower grows upwards from it: at scale 1 the walls rise 34
// pixels and the roof's tip is 56 above the foot.
void Tower(Painter& p, float cx, float base, float scale = 1.f) {
  const float w = 14.f * scale, h = 34.f * scale;
  p.Rect(cx - w, base - h, cx + w, base, kStone);
  p.Rect(cx - w, base - h, cx - w * 0.4f, base, kStoneDark);
  p.Polygon({{cx - w - 4 * scale, base - h}, {cx, base - h - 22 * scale}, {cx + w + 4 * scale, base - h}}, kRoof);
}

void Coin(Painter& p, float cx, float cy, float r) {
  p.Disc(cx, cy, r, kGoldDark);
  p.Disc(cx, cy, r * 0.72f, kGold);
}

engine::ImageRef DragTower() {
  Painter p;
  Field(p);
  p.Disc(150, 62, 16, kStoneDark, 0.8f);  // the free build pad
  // The tray along the bottom, the tower lifted out of it and an arrow to the pad.
  p.Rect(8, 100, 72, 124, kInk);
  Tower(p, 40, 121, 0.55f);
  // The dots step from (70, 96) to (118, 72), up towards the arrowhead painted next.
  for (int i = 0; i < 4; ++i) p.Disc(70.f + i * 16.f, 96.f - i * 8.f, 3.5f, kWhite);
  p.Polygon({{128, 60}, {142, 72}, {124, 78}}, kWhite);
  Tower(p, 150, 66, 0.8f);
  p.Disc(156, 74, 9, kWhite, 0.85f);  // the finger holding it
  return p.Done();
}

engine::ImageRef DefeatMonsters() {
  Painter p;
  Field(p);
  Tower(p, 40, 66);
  // A shot on its way to the monster on the path.
  p.Disc(84, 58, 5, kGold);
  p.Disc(120, 78, 18, kMonster);
  p.Disc(113, 73, 5, kWhite);
  p.Disc(127, 73, 5, kWhite);
  p.Disc(114, 74, 2.2f, kInk);
  p.Disc(128, 74, 2.2f, kInk);
  Coin(p, 150, 46, 9);
  Coin(p, 168, 30, 8);
  Coin(p, 146, 20, 7);
  return p.Done();
}

engine::ImageRef UpgradeTowers() {
  Painter p;
  Field(p);
  Tower(p, 70, 92, 1.3f);
  // A big green arrow up beside it, and a finger tapping the tower.
  p.Polygon({{120, 50}, {144, 22}, {168, 50}}, kGreen);
  // Starts at 48, two pixels above the arrowhead's lower side at 50, so the overlap leaves no gap
  // between them.
  p.Rect(134, 48, 154, 92, kGreen);
  p.Disc(82, 70, 10, kWhite, 0.85f);
  Coin(p, 40, 22, 9);
  return p.Done();
}

engine::ImageRef Rating() {
  Painter p;
  p.Rect(0, 0, TutorialArt::kWidth, TutorialArt::kHeight, kSky);
  constexpr float kPi = 3.14159265f;
  for (int s = 0; s < 5; ++s) {
    const float cx = 24.f + s * 36.f, cy = 64.f;
    p.Fill(kGold, [=](float x, float y) {
      const float u = x - cx, v = y - cy;
      const float r = std::hypot(u, v);
      // Turned so that 0 points straight up, where the first tip belongs.
      const float a = std::atan2(v, u) + kPi / 2.f;
      // A triangle wave that repeats every 72 degrees: 0 at a tip, 1 halfway between two. The edge
      // radius then runs from 16 at 0 degrees to 7 at 36, which makes five points.
      const float swing = std::abs(std::fmod(std::abs(a) * 5.f / (2.f * kPi) + 0.5f, 1.f) - 0.5f) * 2.f;
      const float edge = 7.f + 9.f * (1.f - swing);
      // The gap is measured along the radius, which overstates the distance to a slanted side;
      // scaling by 0.8 spreads the smoothing over 1.25 pixels of radius.
      return (edge - r) * 0.8f;
    });
  }
  return p.Done();
}

}  // namespace

const std::array<engine::ImageRef, 4>& TutorialArt::Pictures() {
  // Painted on the first call; later calls return the same array. The order matches the picture
  // indexes in TutorialUI's steps, so changing one means changing the other.
  static const std::array<engine::ImageRef, 4> pictures{DragTower(), DefeatMonsters(), UpgradeTowers(), Rating()};
  return pictures;
}

}  // namespace bastivor
