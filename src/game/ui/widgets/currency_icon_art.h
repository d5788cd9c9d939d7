// The currency symbols, drawn once at first use: a gold coin, a premium gem and a prestige star, so
// every counter and price shows the same icon for the same account; and the time warp's hourglass.
#pragma once

#include "engine/render/image.h"
#include "game/core/config_types.h"

namespace bastivor {

class CurrencyIconArt {
 public:
  // The icon of a currency; empty for a value outside the three.
  static engine::ImageRef For(CurrencyType type);
  // An hourglass: the gold of hours to come.
  static engine::ImageRef TimeWarp();
};

}  // namespace bastivor
