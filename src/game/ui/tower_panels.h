// Builds the battle screen's bottom panels in the shared look: the tower tray in the build panel
// (with its drag tooltip over the battlefield) and the tower details in the details panel (with the
// sale confirmation and the sale error on the dialog layer), and the game panel that swaps the two.
// The interface scene calls both after it has made its named containers.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class TowerTrayItemUI;

class TowerPanels {
 public:
  static constexpr const char* kTray = "TowerTray";
  static constexpr const char* kTrayContent = "TrayContent";
  static constexpr const char* kTooltip = "DragTooltip";
  static constexpr const char* kDetails = "TowerDetails";
  static constexpr const char* kUpgradeButton = "TowerUpgradeButton";
  static constexpr const char* kMultiBuyButton = "TowerMultiBuyButton";
  static constexpr const char* kSellButton = "TowerSellButton";
  static constexpr const char* kCloseButton = "CloseDetailsButton";
  static constexpr const char* kSellDialog = "SellTowerDialog";
  static constexpr const char* kSellConfirm = "SellConfirmButton";
  static constexpr const char* kSellCancel = "SellCancelButton";
  static constexpr const char* kSellError = "SellErrorDialog";

  static constexpr float kItemWidth = 146.f;

  // The tray inside `parent` (the build panel); its items are made at once, one per tower type.
  static void BuildTowerTray(engine::SceneObject& parent);
  // The details inside `parent` (the details panel), and the game panel over both panels.
  static void BuildTowerDetails(engine::SceneObject& parent);
  // One tray item under the tray's content; the tray populates it.
  static TowerTrayItemUI* MakeTrayItem(engine::SceneObject& container);
};

}  // namespace bastivor
