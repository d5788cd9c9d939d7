#include "game/ui/currency_icon_art.h"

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

// Paints by a shade function of the pixel centre in -1..1: below 0 is outside, 0..1 is the shade;
// edges are smoothed over about a pixel.
engine::ImageRef Paint(Rgb light, Rgb dark, const std::function<float(float, float, float&)>& shape) {
  auto image = std::make_shared<engine::Image>();
  image->width = kSize;
  image->height = kSize;
  image->rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2.f - 1.f;
      const float v = (y + 0.5f) / kSize * 2.f - 1.f;
      float shade = 0.f;
      const float inside = shape(u, v, shade);  // distance inside the edge, in -1..1 units
      const float alpha = std::clamp(inside * kSize * 0.5f + 0.5f, 0.f, 1.f);
      if (alpha <= 0.f) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
      const auto mix = [&](float a, float b) {
        return static_cast<std::uint8_t>(std::lround(255.f * std::clamp(a * shade + b * (1.f - shade), 0.f, 1.f)));
      };
      image->rgba[i] = mix(light.r, dark.r);
      image->rgba[i + 1] = mix(light.g, dark.g);
      image->rgba[i + 2] = mix(light.b, dark.b);
      image->rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.f * alpha));
    }
  }
  image->version = 1;
  return image;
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

}  // namespace

engine::ImageRef CurrencyIconArt::For(CurrencyType type) {
  static const std::array<engine::ImageRef, 3> icons{Coin(), Gem(), Star()};
  const auto index = static_cast<std::size_t>(type);
  return index < icons.size() ? icons[index] : nullptr;
}

}  // namespace bastivor
