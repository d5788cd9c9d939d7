#include "game/ui/research/upgrade_icon_art.h"

#include <string>

#include "game/ui/tray/tray_sprites.h"

namespace bastivor {
namespace {

constexpr int kIconSize = 64;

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

}  // namespace

engine::ImageRef UpgradeIconArt::For(std::string_view id) {
  if (id.empty()) return nullptr;
  if (engine::ImageRef found = TraySprites::Find(id)) return found;
  engine::ImageRef made = TraySprites::MakeBadge(kIconSize, ColourFor(id));
  TraySprites::Set(std::string(id), made);
  return made;
}

}  // namespace bastivor
