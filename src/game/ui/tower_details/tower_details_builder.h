// Builds the tower details in the details panel: the tapped tower's picture, name, description, level
// and stats, the upgrade, buy-quantity and sell buttons, the sale confirmation and the sale error on the
// dialog layer, and the game panel that swaps the details for the build panel.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class TowerDetailsBuilder {
 public:
  static constexpr const char* kDetails = "TowerDetails";
  static constexpr const char* kUpgradeButton = "TowerUpgradeButton";
  static constexpr const char* kMultiBuyButton = "TowerMultiBuyButton";
  static constexpr const char* kSellButton = "TowerSellButton";
  static constexpr const char* kCloseButton = "CloseDetailsButton";
  static constexpr const char* kSellDialog = "SellTowerDialog";
  static constexpr const char* kSellConfirm = "SellConfirmButton";
  static constexpr const char* kSellCancel = "SellCancelButton";
  static constexpr const char* kSellError = "SellErrorDialog";

  // The details inside `detailsPanel`; the game panel swaps it with `buildPanel` (both carry a canvas
  // group); the sale dialogs go on `dialogLayer`.
  static void Build(engine::SceneObject& detailsPanel, engine::SceneObject& buildPanel,
                    engine::SceneObject& dialogLayer);
};

}  // namespace bastivor
