#include "game/ui/tutorial/tutorial_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace bastivor {
namespace {

struct Rgb {
  float r, g, b;
};

constexpr Rgb kSky{0.16f, 0.22f, 0.32f};
constexpr Rgb kGrass{0.30f, 0.55f, 0.30f};
constexpr Rgb kGrassDark{0.24f, 0.46f, 0.25f};
constexpr Rgb kPath{0.66f, 0.55f, 0.38f};
constexpr Rgb kPad{0.80f, 0.80f, 0.82f};
constexpr Rgb kPadRim{0.55f, 0.56f, 0.60f};
constexpr Rgb kStone{0.70f, 0.72f, 0.78f};
constexpr Rgb kStoneDark{0.42f, 0.45f, 0.52f};
constexpr Rgb kRoof{0.25f, 0.47f, 0.80f};
constexpr Rgb kTray{0.17f, 0.21f, 0.30f};
constexpr Rgb kTrayEdge{0.32f, 0.38f, 0.52f};
constexpr Rgb kSlot{0.11f, 0.14f, 0.21f};
constexpr Rgb kGold{1.f, 0.82f, 0.25f};
constexpr Rgb kGoldDark{0.75f, 0.50f, 0.08f};
constexpr Rgb kMonster{0.85f, 0.30f, 0.28f};
constexpr Rgb kMonsterDark{0.60f, 0.18f, 0.18f};
constexpr Rgb kWhite{0.97f, 0.97f, 0.98f};
constexpr Rgb kInk{0.08f, 0.08f, 0.10f};
constexpr Rgb kGreen{0.35f, 0.85f, 0.40f};
constexpr Rgb kGreenDark{0.16f, 0.55f, 0.24f};

// The pictures are composed on a 192 x 128 grid and painted at the size the hint dialog shows them, so
// edges stay smooth rather than being stretched.
constexpr float kDesignWidth = 192.f;
constexpr float kScale = TutorialArt::kWidth / kDesignWidth;

using Point = std::array<float, 2>;

float SegmentDistance(float x, float y, Point a, Point b) {
  const float ex = b[0] - a[0], ey = b[1] - a[1];
  const float len2 = std::max(ex * ex + ey * ey, 1e-6f);
  const float t = std::clamp(((x - a[0]) * ex + (y - a[1]) * ey) / len2, 0.f, 1.f);
  return std::hypot(x - a[0] - t * ex, y - a[1] - t * ey);
}

// How far outside a shape its distance may reach and still tint a pixel (half a pixel), with room
// to spare, in grid units.
constexpr float kReach = 1.f / kScale;

// The part of the grid a shape can touch; a fill looks at the pixels over it only.
struct Box {
  float x0, y0, x1, y1;
  static Box Around(float cx, float cy, float halfWidth, float halfHeight) {
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  }
  template <class Points>
  static Box Of(const Points& points, float margin) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Point& p : points) {
      b = {std::min(b.x0, p[0]), std::min(b.y0, p[1]), std::max(b.x1, p[0]), std::max(b.y1, p[1])};
    }
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
  }
};
constexpr Box kEverywhere{-1e30f, -1e30f, 1e30f, 1e30f};

// A convex polygon given clockwise on screen, grown by kReach: its corners move out along their
// bisectors by kReach / sin(half the corner's angle). Anything else gets the whole picture.
Box ConvexReach(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  if (n < 3) return kEverywhere;
  double grow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point& prev = p[(i + n - 1) % n];
    const Point& at = p[i];
    const Point& next = p[(i + 1) % n];
    const double ax = prev[0] - at[0], ay = prev[1] - at[1], bx = next[0] - at[0], by = next[1] - at[1];
    // Clockwise on screen with y down turns the same way at every corner.
    if ((at[0] - prev[0]) * by - (at[1] - prev[1]) * bx <= 0) return kEverywhere;
    const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    if (!(lengths > 0)) return kEverywhere;
    const double halfSine = std::sqrt(std::max(0.0, (1 - (ax * bx + ay * by) / lengths) / 2));
    if (halfSine < 1e-3) return kEverywhere;
    grow = std::max(grow, kReach / halfSine);
  }
  return Box::Of(p, static_cast<float>(grow * 1.01));
}

// A small painter over one picture: shapes in grid coordinates, edges smoothed over a pixel.
class Painter {
 public:
  Painter() {
    image_ = std::make_shared<engine::Image>();
    image_->width = TutorialArt::kWidth;
    image_->height = TutorialArt::kHeight;
    image_->rgba.assign(static_cast<std::size_t>(TutorialArt::kWidth) * TutorialArt::kHeight * 4, 0);
  }

  // `inside(x, y)` is the signed distance into the shape, in grid units; outside `box` it is below
  // -kReach, so those pixels stay as they are and are not looked at.
  template <class Inside>
  void Fill(Rgb c, const Inside& inside, float alpha, const Box& box) {
    const auto first = [](float v, int size) {
      return static_cast<int>(std::clamp(std::floor(v * kScale - 0.5f), 0.f, static_cast<float>(size)));
    };
    const auto last = [](float v, int size) {
      return static_cast<int>(std::clamp(std::ceil(v * kScale - 0.5f), -1.f, static_cast<float>(size - 1)));
    };
    const int x0 = first(box.x0, image_->width), x1 = last(box.x1, image_->width);
    const int y0 = first(box.y0, image_->height), y1 = last(box.y1, image_->height);
    // A fully covered pixel takes the colour as it is, whatever was below: worked out once.
    const std::array<std::uint8_t, 4> solid{Byte(c.r), Byte(c.g), Byte(c.b), 255};
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float d = inside((x + 0.5f) / kScale, (y + 0.5f) / kScale) * kScale;
        const float cover = std::clamp(d + 0.5f, 0.f, 1.f) * alpha;
        if (cover <= 0.f) continue;
        if (cover == 1.f) {
          std::copy(solid.begin(), solid.end(),
                    image_->rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image_->width + x) * 4);
        } else {
          Blend(x, y, c, cover);
        }
      }
    }
  }
  void Rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1.f) {
    Fill(
        c, [=](float x, float y) { return std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y)); }, alpha,
        Box::Of(std::array<Point, 2>{{{x0, y0}, {x1, y1}}}, kReach));
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r, Rgb c, float alpha = 1.f) {
    const float cx = (x0 + x1) / 2.f, cy = (y0 + y1) / 2.f, hw = (x1 - x0) / 2.f - r, hh = (y1 - y0) / 2.f - r;
    Fill(
        c,
        [=](float x, float y) {
          const float qx = std::abs(x - cx) - hw, qy = std::abs(y - cy) - hh;
          const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
          return r - outside;
        },
        alpha, Box::Of(std::array<Point, 2>{{{x0, y0}, {x1, y1}}}, kReach));
  }
  void Disc(float cx, float cy, float radius, Rgb c, float alpha = 1.f) {
    const float reach = std::abs(radius) + kReach;
    Fill(
        c, [=](float x, float y) { return radius - std::hypot(x - cx, y - cy); }, alpha,
        Box::Around(cx, cy, reach, reach));
  }
  void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha = 1.f) {
    // The distance is scaled by the smaller radius, so it falls off more slowly along the longer one.
    const float grow = 1.f + kReach / std::min(rx, ry);
    const Box box = rx > 0 && ry > 0 ? Box::Around(cx, cy, rx * grow * 1.01f, ry * grow * 1.01f) : kEverywhere;
    Fill(
        c, [=](float x, float y) { return (1.f - std::hypot((x - cx) / rx, (y - cy) / ry)) * std::min(rx, ry); }, alpha,
        box);
  }
  void Ring(float cx, float cy, float radius, float width, Rgb c, float alpha = 1.f) {
    const float reach = std::abs(radius) + std::abs(width) / 2.f + kReach;
    Fill(
        c, [=](float x, float y) { return width / 2.f - std::abs(std::hypot(x - cx, y - cy) - radius); }, alpha,
        Box::Around(cx, cy, reach, reach));
  }
  // A stroke with round ends.
  void Capsule(Point a, Point b, float radius, Rgb c, float alpha = 1.f) {
    Fill(
        c, [=](float x, float y) { return radius - SegmentDistance(x, y, a, b); }, alpha,
        Box::Of(std::array<Point, 2>{a, b}, std::abs(radius) + kReach));
  }
  // A convex polygon given clockwise on screen (y down).
  void Polygon(std::initializer_list<Point> points, Rgb c, float alpha = 1.f) {
    std::vector<Point> p(points);
    const Box box = ConvexReach(p);
    Fill(
        c,
        [p](float x, float y) {
          float d = 1e9f;
          for (std::size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            const float ex = b[0] - a[0], ey = b[1] - a[1];
            const float len = std::hypot(ex, ey);
            d = std::min(d, ((x - a[0]) * ey - (y - a[1]) * ex) / len * -1.f);
          }
          return d;
        },
        alpha, box);
  }
  // Any simple polygon, convex or not: inside by the crossing rule, the distance to the nearest edge.
  void Shape(const std::vector<Point>& p, Rgb c, float alpha = 1.f) {
    // Beside or beyond the corners the crossing rule counts an even number of edges: outside.
    const Box box = Box::Of(p, kReach);
    Fill(
        c,
        [&p](float x, float y) {
          bool inside = false;
          float d = 1e9f;
          for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const Point& a = p[i];
            const Point& b = p[j];
            if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
            d = std::min(d, SegmentDistance(x, y, a, b));
          }
          return inside ? d : -d;
        },
        alpha, box);
  }
  engine::ImageRef Done() {
    image_->version = 1;
    return image_;
  }

 private:
  static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(255.f * std::clamp(v, 0.f, 1.f))); }
  void Blend(int x, int y, Rgb c, float a) {
    const std::size_t i = (static_cast<std::size_t>(y) * image_->width + x) * 4;
    auto& px = image_->rgba;
    const float dstA = px[i + 3] / 255.f;
    const float outA = a + dstA * (1.f - a);
    const auto mix = [&](float src, std::uint8_t dst) {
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

// A strip of sky over the grass with the path across it: the battlefield every hint is drawn on.
void Field(Painter& p) {
  p.Rect(0, 0, kDesignWidth, 128, kSky);
  p.Rect(0, 26, kDesignWidth, 128, kGrass);
  p.Rect(0, 26, kDesignWidth, 29, kGrassDark);
  p.Rect(0, 62, kDesignWidth, 78, kPath);
}

// A build pad as the battlefield shows it: a flat grey hexagon seen at a slant.
void Pad(Painter& p, float cx, float cy, float r) {
  const float h = r * 0.55f;
  p.Polygon({{cx - r, cy},
             {cx - r / 2, cy - h},
             {cx + r / 2, cy - h},
             {cx + r, cy},
             {cx + r / 2, cy + h},
             {cx - r / 2, cy + h}},
            kPadRim);
  p.Polygon({{cx - r + 2, cy - 1},
             {cx - r / 2 + 1, cy - h + 1},
             {cx + r / 2 - 1, cy - h + 1},
             {cx + r - 2, cy - 1},
             {cx + r / 2 - 1, cy + h - 2},
             {cx - r / 2 + 1, cy + h - 2}},
            kPad);
}

void Tower(Painter& p, float cx, float base, float scale = 1.f, float alpha = 1.f) {
  const float w = 12.f * scale, h = 30.f * scale;
  p.Rect(cx - w, base - h, cx + w, base, kStone, alpha);
  p.Rect(cx - w, base - h, cx - w * 0.35f, base, kStoneDark, alpha);
  p.Rect(cx - w - 2 * scale, base - h - 2 * scale, cx + w + 2 * scale, base - h + 3 * scale, kStoneDark, alpha);
  p.Polygon({{cx - w - 4 * scale, base - h - 2 * scale},
             {cx, base - h - 22 * scale},
             {cx + w + 4 * scale, base - h - 2 * scale}},
            kRoof, alpha);
}

void Coin(Painter& p, float cx, float cy, float r) {
  p.Disc(cx, cy, r, kGoldDark);
  p.Disc(cx, cy, r * 0.74f, kGold);
  p.Rect(cx - r * 0.12f, cy - r * 0.42f, cx + r * 0.12f, cy + r * 0.42f, kGoldDark);
}

// A pointing hand, outlined so it reads on any ground; the fingertip is at (x, y), the hand below
// and to the right of it.
void Hand(Painter& p, float x, float y) {
  const Point tip{x, y}, knuckle{x + 6.f, y + 14.f};
  p.Capsule(tip, knuckle, 5.5f, kInk);
  p.RoundRect(x + 1.f, y + 11.f, x + 23.f, y + 31.f, 7.f, kInk);
  p.Capsule(tip, knuckle, 3.8f, kWhite);
  p.RoundRect(x + 2.6f, y + 12.6f, x + 21.4f, y + 29.4f, 5.5f, kWhite);
}

engine::ImageRef DragTower() {
  Painter p;
  Field(p);
  Pad(p, 148, 48, 18);
  // The tray along the bottom with the tower lifted out of it, carried by a finger to the free pad.
  p.Rect(0, 98, kDesignWidth, 128, kTray);
  p.Rect(0, 98, kDesignWidth, 101, kTrayEdge);
  p.RoundRect(8, 104, 52, 126, 4, kSlot);
  p.RoundRect(58, 104, 102, 126, 4, kSlot);
  p.RoundRect(108, 104, 152, 126, 4, kSlot);
  Tower(p, 30, 123, 0.45f);
  Tower(p, 80, 123, 0.45f, 0.35f);
  Tower(p, 130, 123, 0.45f, 0.35f);
  // A dotted arc from the tray to the pad.
  const Point a{36, 100}, c{60, 52}, b{124, 46};
  for (int i = 1; i <= 6; ++i) {
    const float t = i / 7.f, u = 1.f - t;
    p.Disc(u * u * a[0] + 2 * u * t * c[0] + t * t * b[0], u * u * a[1] + 2 * u * t * c[1] + t * t * b[1], 2.4f,
           kWhite);
  }
  p.Polygon({{118, 38}, {132, 46}, {118, 53}}, kWhite);
  Tower(p, 148, 46, 0.8f, 0.75f);  // not yet placed: still see-through
  Hand(p, 156, 52);
  return p.Done();
}

engine::ImageRef DefeatMonsters() {
  Painter p;
  Field(p);
  // The tower in front, on its pad below the path, shooting at the monster walking it.
  Pad(p, 42, 104, 22);
  Tower(p, 42, 102, 1.1f);
  p.Capsule({60, 62}, {98, 60}, 2.2f, kGold, 0.45f);
  p.Disc(100, 60, 4, kGold);
  // The monster, walking the path.
  p.Polygon({{104, 58}, {108, 44}, {113, 55}}, kMonsterDark);
  p.Polygon({{127, 55}, {132, 44}, {136, 58}}, kMonsterDark);
  p.Ellipse(120, 72, 20, 9, kGrassDark, 0.4f);
  p.Disc(120, 64, 16, kMonster);
  p.Disc(113, 61, 4.5f, kWhite);
  p.Disc(127, 61, 4.5f, kWhite);
  p.Disc(114, 62, 2.f, kInk);
  p.Disc(128, 62, 2.f, kInk);
  p.Rect(114, 70, 126, 72, kMonsterDark);
  // Coins bursting out of it.
  Coin(p, 146, 40, 8);
  Coin(p, 166, 24, 9);
  Coin(p, 142, 14, 7);
  Coin(p, 176, 50, 6);
  return p.Done();
}

engine::ImageRef UpgradeTowers() {
  Painter p;
  Field(p);
  Pad(p, 66, 92, 22);
  Tower(p, 66, 90, 1.15f);
  // A finger tapping the tower, with the ripples of the tap.
  p.Ring(76, 70, 9, 1.6f, kWhite, 0.9f);
  p.Ring(76, 70, 15, 1.4f, kWhite, 0.5f);
  Hand(p, 76, 70);
  // A big green arrow up beside it: the tower gets stronger.
  p.Polygon({{116, 62}, {144, 30}, {172, 62}}, kGreenDark);
  p.Rect(132, 60, 156, 112, kGreenDark);
  p.Polygon({{120, 60}, {144, 33}, {168, 60}}, kGreen);
  p.Rect(135, 58, 153, 109, kGreen);
  Coin(p, 176, 100, 8);
  Coin(p, 164, 114, 7);
  return p.Done();
}

engine::ImageRef Rating() {
  Painter p;
  p.Rect(0, 0, kDesignWidth, 128, kSky);
  constexpr float kPi = 3.14159265f;
  for (int s = 0; s < 5; ++s) {
    const float cx = 24.f + s * 36.f, cy = 62.f;
    const float outer = s == 2 ? 19.f : 16.f;
    // Five points: ten corners alternating between the outer and the inner radius.
    std::vector<Point> star;
    for (int k = 0; k < 10; ++k) {
      const float r = k % 2 == 0 ? outer : outer * 0.42f;
      const float a = -kPi / 2.f + k * kPi / 5.f;
      star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    p.Shape(star, kGoldDark);
    for (Point& corner : star) corner = {cx + (corner[0] - cx) * 0.8f, cy + (corner[1] - cy) * 0.8f};
    p.Shape(star, kGold);
  }
  return p.Done();
}

}  // namespace

const std::array<engine::ImageRef, 4>& TutorialArt::Pictures() {
  static const std::array<engine::ImageRef, 4> pictures{DragTower(), DefeatMonsters(), UpgradeTowers(), Rating()};
  return pictures;
}

}  // namespace bastivor
