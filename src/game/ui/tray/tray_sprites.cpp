/*
 * Keeps a shared table from image id to picture and fills it for the configured towers. MakeFor
 * takes the types in turn, renders the model or falls back to MakeBadge, and stores the result
 * with Set; Find then serves the tray and the card by id. The table is static, so pictures outlive
 * any one tray until Clear.
 */
#include "game/ui/tray/tray_sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/views/model_portrait.h"
#include "game/views/visual_library.h"

namespace bastivor {

namespace {

// Pleasant, distinct colours for up to eight types; further types repeat them.
constexpr std::uint32_t kPalette[] = {0x4caf50, 0xe07b39, 0x4fc3f7, 0xba68c8, 0xffd54f, 0xe57373, 0x81c784, 0x9575cd};

std::uint8_t Channel(std::uint32_t rgb, int shift, float scale) {
  // The clamp matters because shade goes above 1: 255 at 1.15 gives 293, held to 255, while 175
  // gives 201.
  const float v = static_cast<float>((rgb >> shift) & 0xff) * scale;
  return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f));
}

}  // namespace

engine::ImageRef TraySprites::Find(std::string_view id) {
  const auto it = images_.find(id);
  return it == images_.end() ? nullptr : it->second;
}

void TraySprites::Set(const std::string& id, engine::ImageRef image) { images_[id] = std::move(image); }

void TraySprites::MakeFor(const GameConfigTemplate& config) {
  std::size_t n = 0;
  for (const auto& type : config.TowerTemplates()) {
    // n moves on even for skipped types, so a colour follows from the place in the configuration;
    // the ninth type gets the first colour again.
    const std::uint32_t colour = kPalette[n++ % std::size(kPalette)];
    // An id that has a picture keeps it, so types sharing an id share the first one made, and a
    // repeated call adds nothing for it.
    if (!type || type->TrayImage.empty() || Find(type->TrayImage)) continue;
    // The tower's own model where its template is loaded; a badge of its colour otherwise.
    engine::ImageRef picture;
    if (const engine::VisualTemplate* visual = VisualLibrary::Find(type->TowerView)) {
      picture = ModelPortrait::Render(*visual, kPictureSize);
    }
    Set(type->TrayImage, picture ? picture : MakeBadge(kPictureSize, colour));
  }
}

engine::ImageRef TraySprites::MakeBadge(int size, std::uint32_t rgb) {
  auto image = std::make_shared<engine::Image>();
  image->width = size;
  image->height = size;
  image->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  // For 96 pixels the centre is 47.5 and the radius 47; the rim takes the pixels beyond 47 - 7.68
  // = 39.32, and corners outside the radius stay transparent from the zero fill.
  const float centre = (static_cast<float>(size) - 1.f) * 0.5f;
  const float radius = static_cast<float>(size) * 0.5f - 1.f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) - centre;
      const float dy = static_cast<float>(y) - centre;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > radius) continue;
      // Lit from the top left: lighter there, darker at the rim.
      float shade = 1.15f - 0.35f * (dx + dy) / (2.f * radius);
      if (d > radius - static_cast<float>(size) * 0.08f) shade = 0.45f;
      std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = Channel(rgb, 16, shade);
      p[1] = Channel(rgb, 8, shade);
      p[2] = Channel(rgb, 0, shade);
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace bastivor
