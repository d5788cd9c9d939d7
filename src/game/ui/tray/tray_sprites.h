// The pictures of the tower tray and the details panel, by the image id a tower type names
// (`TrayImage`). Made at start-up from the tower types — a portrait of the tower's model, or a badge
// in a colour of the type when its model is not loaded — since the game ships no image files; an id
// nobody made reads as none and the image keeps its look.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "game/core/game_config_template.h"

namespace bastivor {

class TraySprites {
 public:
  static constexpr int kPictureSize = 96;

  static engine::ImageRef Find(std::string_view id);
  static void Set(const std::string& id, engine::ImageRef image);
  // A picture for every tower type's TrayImage that has none yet.
  static void MakeFor(const GameConfigTemplate& config);
  static void Clear() { images_.clear(); }

  // A round badge of `size` pixels: a dark rim, the colour inside, a lighter highlight.
  static engine::ImageRef MakeBadge(int size, std::uint32_t rgb);

 private:
  static inline std::map<std::string, engine::ImageRef, std::less<>> images_;
};

}  // namespace bastivor
