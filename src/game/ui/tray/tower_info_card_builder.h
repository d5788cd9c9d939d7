// Builds the tower info card on the dialog layer: a dimmed fallback, a window with the tower's
// picture, name, role and numbers, and a close button; hidden until a tray card is held.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class TowerInfoCardUI;

class TowerInfoCardBuilder {
 public:
  static constexpr const char* kCard = "TowerInfoCard";
  static constexpr const char* kClose = "TowerInfoClose";

  static TowerInfoCardUI* Build(engine::SceneObject& dialogLayer);
};

}  // namespace bastivor
