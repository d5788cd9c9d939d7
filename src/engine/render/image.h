// A picture made by the game at run time (an icon, a tray picture, a coin): RGBA pixels in memory.
// Draw items share it; a backend uploads it once and again only after `version` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, rows top to bottom
  std::uint64_t version = 0;       // bump after changing the pixels

  bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4; }
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace engine
