// The pictures of research rows, by the image id an upgrade names. Ids that already have a picture
// (a tower's own badge) keep it; any other id gets a badge in a colour of its own, made once, so the
// same kind of upgrade always shows the same icon.
#pragma once

#include <string_view>

#include "engine/render/image.h"

namespace bastivor {

class UpgradeIconArt {
 public:
  // None for an empty id.
  static engine::ImageRef For(std::string_view id);
};

}  // namespace bastivor
