// The sound effects the interface plays by itself, by id; every other effect is named by a tower
// record. The content's sounds.json must make each of them.
#pragma once

#include <array>

namespace bastivor {

struct InterfaceSounds {
  static constexpr const char* kClick = "sfx_click";
  static constexpr const char* kPurchase = "sfx_purchase";
  static constexpr const char* kTowerDown = "sfx_tower_down";
  static constexpr std::array<const char*, 3> kAll{kClick, kPurchase, kTowerDown};
};

}  // namespace bastivor
