#include "engine/ui/ui_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace engine {

namespace {

Color Grey(Color c) {
  const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {y, y, y, c.a};
}

// Where a ray from the centre of the square [-1, 1]² at `angle` (screen frame, y down) leaves it.
glm::vec2 SquareEdge(float angle) {
  const glm::vec2 d{std::cos(angle), std::sin(angle)};
  const float t = 1.f / std::max(std::abs(d.x), std::abs(d.y));
  return d * t;
}

}  // namespace

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

ScreenRect UiImage::FilledRect(const ScreenRect& rect, glm::vec2& uvMin, glm::vec2& uvMax) const {
  uvMin = {0.f, 0.f};
  uvMax = {1.f, 1.f};
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return rect;
  ScreenRect r = rect;
  const float f = fillAmount_;
  if (fillMethod == FillMethod::Horizontal) {
    r.width = rect.width * f;
    if (fillOrigin == FillOrigin::Right) {
      r.x = rect.x + rect.width - r.width;
      uvMin.x = 1.f - f;
    } else {
      uvMax.x = f;
    }
  } else {
    // Screen y points down, so a fill from the bottom keeps the lower part.
    r.height = rect.height * f;
    if (fillOrigin == FillOrigin::Top) {
      uvMax.y = f;
    } else {
      r.y = rect.y + rect.height - r.height;
      uvMin.y = 1.f - f;
    }
  }
  return r;
}

void UiImage::RadialFan(const ScreenRect& rect, Color c, std::vector<ScreenVertex>& out) const {
  out.clear();
  const float f = fillAmount_;
  if (f <= 0.f) return;
  constexpr float kTau = glm::two_pi<float>();
  static constexpr std::array<float, 4> kOriginAngles = {glm::half_pi<float>(), 0.f, -glm::half_pi<float>(),
                                                         glm::pi<float>()};
  const float start = kOriginAngles[static_cast<std::size_t>(radialOrigin)];
  const float sweep = f * kTau;
  const float sign = fillClockwise ? 1.f : -1.f;  // y down: a growing angle turns clockwise on screen

  // Border points of the sweep in the unit square: start, the corners passed, end.
  std::array<std::pair<float, glm::vec2>, 6> points{};
  std::size_t n = 0;
  points[n++] = {0.f, SquareEdge(start)};
  static constexpr std::array<glm::vec2, 4> kCorners = {glm::vec2{1.f, 1.f}, glm::vec2{-1.f, 1.f},
                                                        glm::vec2{-1.f, -1.f}, glm::vec2{1.f, -1.f}};
  for (const glm::vec2 corner : kCorners) {
    float offset = sign * (std::atan2(corner.y, corner.x) - start);
    offset = std::fmod(std::fmod(offset, kTau) + kTau, kTau);
    if (offset > 0.f && offset < sweep) points[n++] = {offset, corner};
  }
  // At most four corners, but g++ 12 cannot bound n and warns about std::sort's path for long ranges.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
  std::sort(points.begin() + 1, points.begin() + static_cast<std::ptrdiff_t>(n),
            [](const auto& a, const auto& b) { return a.first < b.first; });
#pragma GCC diagnostic pop
  points[n++] = {sweep, SquareEdge(start + sign * sweep)};

  const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  auto vertex = [&](glm::vec2 unit) {
    const glm::vec2 p = centre + unit * half;
    return ScreenVertex{p, c, (unit + glm::vec2(1.f)) * 0.5f};
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    out.push_back(vertex({0.f, 0.f}));
    out.push_back(vertex(points[i].second));
    out.push_back(vertex(points[i + 1].second));
  }
}

void UiImage::Draw(DrawList& list, const ScreenRect& rect, float groupAlpha) {
  Color c = FinalColor(groupAlpha);
  if (c.a <= 0.f) return;
  if (greyscale && !sprite) c = Grey(c);
  if (type == ImageType::Filled && fillAmount_ <= 0.f) return;

  if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
    std::vector<ScreenVertex> fan;
    // The triangle item has no greyscale switch: a greyed sprite fan greys its vertex colour instead.
    RadialFan(rect, greyscale ? Grey(c) : c, fan);
    list.AddScreenTriangles(std::move(fan), sprite);
    return;
  }
  glm::vec2 uvMin, uvMax;
  const ScreenRect r = FilledRect(rect, uvMin, uvMax);
  if (!sprite) {
    list.AddScreenQuad(r, c);
  } else if (uvMin == glm::vec2(0.f) && uvMax == glm::vec2(1.f)) {
    list.AddScreenImage(r, sprite, c, greyscale);
  } else {
    const Color vc = greyscale ? Grey(c) : c;
    const ScreenVertex a{{r.x, r.y}, vc, {uvMin.x, uvMin.y}};
    const ScreenVertex b{{r.x + r.width, r.y}, vc, {uvMax.x, uvMin.y}};
    const ScreenVertex d{{r.x + r.width, r.y + r.height}, vc, {uvMax.x, uvMax.y}};
    const ScreenVertex e{{r.x, r.y + r.height}, vc, {uvMin.x, uvMax.y}};
    list.AddScreenTriangles({a, b, d, a, d, e}, sprite);
  }
}

void UiImage::DrawWorld(DrawList& list, const ScreenRect& rect, const UiWorldFrame& frame, float groupAlpha) {
  Color c = FinalColor(groupAlpha);
  if (c.a <= 0.f) return;
  if (greyscale) c = Grey(c);
  if (type == ImageType::Filled && fillAmount_ <= 0.f) return;
  // A billboard cannot show part of a sweep: a radial fill in the world shows whole while not empty.
  glm::vec2 uvMin, uvMax;
  const ScreenRect r = FilledRect(rect, uvMin, uvMax);
  Billboard b;
  b.position = frame.At({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  b.size = glm::vec2(r.width, r.height) * frame.unitsPerPixel;
  b.color = c;
  b.image = sprite;
  list.AddBillboard(b);
}

}  // namespace engine
