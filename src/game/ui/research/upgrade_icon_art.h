// The pictures of research rows. An upgrade's picture says what it does: a sword for damage, a pair
// of chevrons for speed, a coin for gold, drawn on a badge of the kind's colour; an upgrade of one
// tower type shows that type's tray picture with the sign in a corner badge. Made once per kind and
// tower and kept with the tray pictures. Anything else goes by its image id: ids that already have a
// picture keep it, any other gets a badge in a colour of its own.
#pragma once

#include <string_view>

#include "engine/render/image.h"
#include "game/core/upgrade_template.h"

namespace bastivor {

class UpgradeIconArt {
 public:
  static constexpr int kIconSize = 64;

  // None for an empty id.
  static engine::ImageRef For(std::string_view id);
  // By what the upgrade does; the image id's picture for the kinds that have no sign.
  static engine::ImageRef For(const UpgradeTemplate& upgrade);
};

}  // namespace bastivor
