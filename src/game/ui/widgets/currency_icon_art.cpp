#include "game/ui/widgets/currency_icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace bastivor {

namespace {

constexpr int kSize = 48;

struct Rgb {
  float r, g, b;
};

// Paints by a shape function of the pixel centre in -1..1 that returns the distance inside the edge
// (below 0 is outside) and sets the pixel's colour; edges are smoothed over about a pixel.
engine::ImageRef PaintColours(const std::function<float(float, float, Rgb&)>& shape) {
  auto image = std::make_shared<engine::Image>();
  image->width = kSize;
  image->height = kSize;
  image->rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(255.f * std::clamp(c, 0.f, 1.f))); };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2.f - 1.f;
      const float v = (y + 0.5f) / kSize * 2.f - 1.f;
      Rgb colour{0.f, 0.f, 0.f};
      const float inside = shape(u, v, colour);  // distance inside the edge, in -1..1 units
      const float alpha = std::clamp(inside * kSize * 0.5f + 0.5f, 0.f, 1.f);
      if (alpha <= 0.f) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
      image->rgba[i] = byte(colour.r);
      image->rgba[i + 1] = byte(colour.g);
      image->rgba[i + 2] = byte(colour.b);
      image->rgba[i + 3] = byte(alpha);
    }
  }
  image->version = 1;
  return image;
}

// Two colours mixed by a shade in 0..1 (1 is all `light`).
engine::ImageRef Paint(Rgb light, Rgb dark, const std::function<float(float, float, float&)>& shape) {
  return PaintColours([&](float u, float v, Rgb& colour) {
    float shade = 0.f;
    const float inside = shape(u, v, shade);
    const auto mix = [&](float a, float b) { return a * shade + b * (1.f - shade); };
    colour = {mix(light.r, dark.r), mix(light.g, dark.g), mix(light.b, dark.b)};
    return inside;
  });
}

engine::ImageRef Coin() {
  return Paint({1.f, 0.88f, 0.35f}, {0.75f, 0.50f, 0.08f}, [](float u, float v, float& shade) {
    const float r = std::sqrt(u * u + v * v);
    // A bright face inside a darker rim, lit from the top left.
    shade = r < 0.7f ? 0.85f - 0.25f * (u + v) * 0.5f : 0.25f;
    return 0.92f - r;
  });
}

engine::ImageRef Gem() {
  return Paint({0.70f, 0.95f, 1.f}, {0.10f, 0.45f, 0.80f}, [](float u, float v, float& shade) {
    const float d = std::abs(u) * 0.8f + std::abs(v);  // a diamond, a little wider than tall
    shade = u < 0.f ? (v < 0.f ? 1.f : 0.55f) : (v < 0.f ? 0.7f : 0.25f);
    return 0.9f - d;
  });
}

engine::ImageRef Star() {
  return Paint({0.95f, 0.75f, 1.f}, {0.50f, 0.20f, 0.75f}, [](float u, float v, float& shade) {
    constexpr float kPi = 3.14159265f;
    const float r = std::sqrt(u * u + v * v);
    const float a = std::atan2(v, u) + kPi / 2.f;
    // Five points: the edge swings between an inner and an outer radius.
    const float swing = std::abs(std::fmod(std::abs(a) * 5.f / (2.f * kPi) + 0.5f, 1.f) - 0.5f) * 2.f;
    const float edge = 0.42f + 0.5f * (1.f - swing);
    shade = 1.f - std::clamp(r / edge, 0.f, 1.f) * 0.6f;
    return (edge - r) * 0.6f;
  });
}

// Wooden caps over and under a glass whose sand has mostly run down.
engine::ImageRef Hourglass() {
  return PaintColours([](float u, float v, Rgb& colour) {
    const float au = std::abs(u), av = std::abs(v);
    const float cap = std::min({0.7f - au, 0.94f - av, av - 0.76f});
    if (cap > 0.f || av > 0.8f) {
      const float lit = v < 0.f ? 1.f : 0.8f;
      colour = {0.62f * lit, 0.40f * lit, 0.20f * lit};
      return cap;
    }
    const float half = 0.1f + 0.52f * av;  // the glass narrows to a neck at the middle
    const float glass = std::min(half - au, 0.8f - av) * 0.9f;
    const bool sand = (v > 0.38f) || (v < -0.08f && v > -0.38f) || (au < 0.05f && v >= 0.f);
    if (glass < 0.07f) {
      colour = {0.35f, 0.50f, 0.65f};  // the glass's rim
    } else if (sand) {
      const float lit = 1.f - 0.25f * (u + 0.6f);
      colour = {1.f * lit, 0.80f * lit, 0.32f * lit};
    } else {
      colour = {0.82f, 0.93f, 1.f};
    }
    return std::max(glass, cap);
  });
}

}  // namespace

engine::ImageRef CurrencyIconArt::TimeWarp() {
  static const engine::ImageRef icon = Hourglass();
  return icon;
}

engine::ImageRef CurrencyIconArt::For(CurrencyType type) {
  static const std::array<engine::ImageRef, 3> icons{Coin(), Gem(), Star()};
  const auto index = static_cast<std::size_t>(type);
  return index < icons.size() ? icons[index] : nullptr;
}

}  // namespace bastivor
