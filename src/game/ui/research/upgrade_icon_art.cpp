#include "game/ui/research/upgrade_icon_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/ui/tray/tray_sprites.h"

namespace bastivor {
namespace {

struct Rgb {
  float r, g, b;
};

// Gold, damage and speed read at a glance by colour; anything else gets a colour from its id.
std::uint32_t ColourFor(std::string_view id) {
  if (id.find("gold") != std::string_view::npos) return 0xffc83d;
  if (id.find("damage") != std::string_view::npos) return 0xe0533d;
  if (id.find("speed") != std::string_view::npos) return 0x4fc3f7;
  if (id.find("ads") != std::string_view::npos) return 0x81c784;
  std::uint32_t hash = 2166136261u;
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return (hash & 0x7f7f7f) | 0x404040;  // never too dark to see on the panel
}

std::shared_ptr<engine::Image> Blank(int size) {
  auto image = std::make_shared<engine::Image>();
  image->width = size;
  image->height = size;
  image->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  image->version = 1;
  return image;
}

// Lays a colour over a pixel with the given coverage (straight alpha).
void Blend(engine::Image& image, int x, int y, Rgb colour, float coverage) {
  if (coverage <= 0.f || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  const float a = std::clamp(coverage, 0.f, 1.f);
  const float below = p[3] / 255.f;
  const float out = a + below * (1.f - a);
  const auto mix = [&](float c, std::uint8_t was) {
    const float v = (c * a + was / 255.f * below * (1.f - a)) / out;
    return static_cast<std::uint8_t>(std::lround(255.f * std::clamp(v, 0.f, 1.f)));
  };
  p[0] = mix(colour.r, p[0]);
  p[1] = mix(colour.g, p[1]);
  p[2] = mix(colour.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(255.f * out));
}

// A sign over the square (x0, y0, size): `shape` takes the pixel centre in -1..1 (v downwards),
// returns how far inside the shape it is (below 0 outside) and sets its colour. Edges are smoothed
// over about a pixel.
using Shape = std::function<float(float u, float v, Rgb& colour)>;
void Draw(engine::Image& image, int x0, int y0, int size, const Shape& shape) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2.f - 1.f;
      const float v = (y + 0.5f) / size * 2.f - 1.f;
      Rgb colour{1.f, 1.f, 1.f};
      const float inside = shape(u, v, colour);
      Blend(image, x0 + x, y0 + y, colour, inside * size * 0.5f + 0.5f);
    }
  }
}

Rgb Shade(std::uint32_t rgb, float scale) {
  const auto c = [&](int shift) {
    return std::clamp(static_cast<float>((rgb >> shift) & 0xff) / 255.f * scale, 0.f, 1.f);
  };
  return {c(16), c(8), c(0)};
}

// A round badge lit from the top left, with a darker rim.
float Badge(float u, float v, Rgb& colour, std::uint32_t rgb) {
  const float r = std::sqrt(u * u + v * v);
  colour = r > 0.86f ? Shade(rgb, 0.45f) : Shade(rgb, 0.95f - 0.22f * (u + v));
  return 0.98f - r;
}

float Box(float s, float t, float s0, float s1, float halfWidth) {
  return std::min({s - s0, s1 - s, halfWidth - std::abs(t)});
}

// A sword from the lower left to the upper right: blade with a ridge, cross-guard, grip and pommel.
float Sword(float u, float v, Rgb& colour) {
  constexpr float k = 0.70710678f * 0.84f;  // the diagonal, a little larger than the badge's inside
  const float s = (u - v) * k;              // along the blade, towards the tip
  const float t = (u + v) * k;              // across it
  const float taper = std::clamp((0.86f - s) / 0.3f, 0.f, 1.f);
  const float blade = Box(s, t, -0.22f, 0.86f, 0.13f * taper);
  const float guard = Box(s, t, -0.34f, -0.22f, 0.36f);
  const float grip = Box(s, t, -0.66f, -0.34f, 0.07f);
  const float ps = s + 0.74f;
  const float pommel = 0.12f - std::sqrt(ps * ps + t * t);
  const float best = std::max({blade, guard, grip, pommel});
  if (best == blade) {
    colour = t < 0.f ? Rgb{0.93f, 0.95f, 1.f} : Rgb{0.62f, 0.67f, 0.76f};
  } else if (best == grip) {
    colour = {0.45f, 0.26f, 0.12f};
  } else {
    colour = {0.95f, 0.75f, 0.25f};
  }
  return best;
}

// Two chevrons pointing right: faster.
float Chevrons(float u, float v, Rgb& colour) {
  colour = {1.f, 1.f, 1.f};
  float best = -1.f;
  for (const float x0 : {-0.42f, 0.12f}) {
    // The distance to a ">" of two strokes meeting at (x0 + 0.34, 0).
    const float along = u - (x0 + 0.34f - 0.62f * std::abs(v));
    const float stroke = 0.17f - std::abs(along) * 0.85f;
    best = std::max(best, std::min(stroke, 0.56f - std::abs(v)));
  }
  return best;
}

// A minted coin: a bright face, an inner ring, a raised bar.
float Coin(float u, float v, Rgb& colour) {
  const float r = std::sqrt(u * u + v * v);
  const bool ring = r > 0.52f && r < 0.6f;
  const bool bar = std::abs(u) < 0.1f && std::abs(v) < 0.32f;
  colour = ring || bar ? Rgb{0.78f, 0.52f, 0.08f} : Rgb{1.f, 0.86f - 0.12f * (u + v) * 0.5f, 0.32f};
  return 0.74f - r;
}

Shape SignFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::AllGold:
      return Coin;
    case UpgradeType::TowerDamage:
      return Sword;
    case UpgradeType::TowerAttackSpeed:
      return Chevrons;
    case UpgradeType::Other:
      break;
  }
  return nullptr;
}

// The badge colour behind each sign: deep enough for the sign to read on it.
std::uint32_t BadgeColourFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::AllGold:
      return 0x7a4e16;
    case UpgradeType::TowerDamage:
      return 0xb8322a;
    case UpgradeType::TowerAttackSpeed:
      return 0x2f7fc0;
    case UpgradeType::Other:
      break;
  }
  return 0x606060;
}

// The sign on its badge over the square (x0, y0, size).
void SignedBadge(engine::Image& image, int x0, int y0, int size, UpgradeType type, const Shape& sign) {
  const std::uint32_t rgb = BadgeColourFor(type);
  Draw(image, x0, y0, size, [rgb](float u, float v, Rgb& c) { return Badge(u, v, c, rgb); });
  // The sign a little inside the rim.
  const int inset = size / 7;
  Draw(image, x0 + inset, y0 + inset, size - 2 * inset, sign);
}

// `picture` scaled into the square (x0, y0, size), bilinear.
void Picture(engine::Image& image, const engine::Image& picture, int x0, int y0, int size) {
  if (!picture.valid()) return;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float sx = std::clamp((x + 0.5f) / size * picture.width - 0.5f, 0.f, picture.width - 1.f);
      const float sy = std::clamp((y + 0.5f) / size * picture.height - 0.5f, 0.f, picture.height - 1.f);
      const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
      const int jx = std::min(ix + 1, picture.width - 1), jy = std::min(iy + 1, picture.height - 1);
      const float fx = sx - ix, fy = sy - iy;
      float channel[4];
      for (int k = 0; k < 4; ++k) {
        const auto at = [&](int px, int py) {
          return picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4 + k] / 255.f;
        };
        channel[k] =
            (at(ix, iy) * (1 - fx) + at(jx, iy) * fx) * (1 - fy) + (at(ix, jy) * (1 - fx) + at(jx, jy) * fx) * fy;
      }
      Blend(image, x0 + x, y0 + y, {channel[0], channel[1], channel[2]}, channel[3]);
    }
  }
}

}  // namespace

engine::ImageRef UpgradeIconArt::For(std::string_view id) {
  if (id.empty()) return nullptr;
  if (engine::ImageRef found = TraySprites::Find(id)) return found;
  engine::ImageRef made = TraySprites::MakeBadge(kIconSize, ColourFor(id));
  TraySprites::Set(std::string(id), made);
  return made;
}

engine::ImageRef UpgradeIconArt::For(const UpgradeTemplate& upgrade) {
  const Shape sign = SignFor(upgrade.UpgradeType);
  if (!sign) return For(upgrade.Image);
  const TowerTemplate* tower = upgrade.AffectedTower.get();
  const std::string key = "research/" + std::to_string(static_cast<int>(upgrade.UpgradeType)) + "/" +
                          (tower ? tower->UniqueID : std::string());
  if (engine::ImageRef found = TraySprites::Find(key)) return found;

  auto image = Blank(kIconSize);
  const engine::ImageRef picture = tower ? TraySprites::Find(tower->TrayImage) : nullptr;
  if (picture) {
    // The tower it improves, with the sign in the lower right.
    Picture(*image, *picture, 0, 0, kIconSize);
    const int badge = kIconSize * 9 / 16;
    SignedBadge(*image, kIconSize - badge, kIconSize - badge, badge, upgrade.UpgradeType, sign);
  } else {
    SignedBadge(*image, 0, 0, kIconSize, upgrade.UpgradeType, sign);
  }
  TraySprites::Set(key, image);
  return image;
}

}  // namespace bastivor
