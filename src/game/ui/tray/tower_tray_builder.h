// Builds the build panel's tower tray: one card per tower type with its picture and price, scrolling
// sideways, the drag tooltip over the battlefield that a quick tap shows, and the info card on the
// dialog layer that a press and hold opens.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class TowerTrayItemUI;

class TowerTrayBuilder {
 public:
  static constexpr const char* kTray = "TowerTray";
  static constexpr const char* kTrayContent = "TrayContent";
  static constexpr const char* kTooltip = "DragTooltip";

  static constexpr float kItemWidth = 146.f;

  // The tray inside `buildPanel`, its items made at once; drops count inside `battlefield`, which
  // also holds the tooltip; the info card goes on `dialogLayer`.
  static void Build(engine::SceneObject& buildPanel, engine::SceneObject& battlefield,
                    engine::SceneObject& dialogLayer);
  // One tray item under the tray's content; the tray populates it.
  static TowerTrayItemUI* MakeTrayItem(engine::SceneObject& container);
};

}  // namespace bastivor
