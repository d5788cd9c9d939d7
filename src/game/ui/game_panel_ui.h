// The battle screen's bottom panels: the build panel and the tower details. Only its closing event is
// here so far; the tower view subscribes to it to hide the range circle of the tower it showed.
#pragma once

#include "engine/core/event.h"

namespace bastivor {

class Tower;

class GamePanelUI {
 public:
  // Raised when the details panel closes, with the tower it showed.
  static inline engine::Event<Tower*> OnCloseUpgradePanel;
};

}  // namespace bastivor
