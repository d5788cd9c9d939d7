// The pictures of the four tutorial hints, drawn once at first use: a tower dragged from the tray to a
// build pad, a monster dropping coins, a tower with an upgrade arrow, and a row of review stars.
#pragma once

#include <array>

#include "engine/render/image.h"

namespace bastivor {

class TutorialArt {
 public:
  static constexpr int kWidth = 288;  // the size the hint dialog shows them
  static constexpr int kHeight = 192;

  // In the order of the hints: DragTower, DefeatMonsters, UpgradeTowers, Rating.
  static const std::array<engine::ImageRef, 4>& Pictures();
};

}  // namespace bastivor
