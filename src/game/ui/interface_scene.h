// Builds the interface scene beside the battlefield: one portrait canvas laid out by anchors for
// 9:21 to 3:4, inside safe margins — currency counters and the gold multiplier at the top, the stage
// display under them, the open battlefield with the gold-per-second banner, the bottom area whose
// named containers take the build panel and the tower details, and the tab row whose other tabs open
// full panels. Panels built later find their containers by these names.
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

class InterfaceScene {
 public:
  static constexpr const char* kCanvas = "InterfaceCanvas";
  static constexpr const char* kSafeArea = "SafeArea";
  static constexpr const char* kTopBar = "TopBar";
  static constexpr const char* kTabContent = "TabContent";
  static constexpr const char* kBattlePanel = "BattlePanel";
  static constexpr const char* kStageDisplay = "StageDisplay";
  static constexpr const char* kBattlefield = "Battlefield";  // the play area: world taps pass through it
  // The part of the battlefield the map is framed into: under the strip of overlays along its top
  // (the gold-per-second banner, the boost bar), so they never cover a node or the path.
  static constexpr const char* kBattlefieldView = "BattlefieldView";
  static constexpr const char* kBanner = "GoldPerSecondBanner";
  static constexpr const char* kBottomArea = "BottomArea";
  static constexpr const char* kBuildPanel = "BuildPanel";
  static constexpr const char* kTowerDetailsPanel = "TowerDetailsPanel";
  static constexpr const char* kResearchPanel = "ResearchPanel";
  static constexpr const char* kPrestigePanel = "PrestigePanel";
  static constexpr const char* kShopPanel = "ShopPanel";
  static constexpr const char* kOptionsPanel = "OptionsPanel";
  static constexpr const char* kTabBar = "TabBar";
  static constexpr const char* kDialogLayer = "DialogLayer";  // modal dialogs, over everything

  static constexpr float kTopBarHeight = 56.f;
  static constexpr float kStageHeight = 64.f;
  static constexpr float kBottomAreaHeight = 196.f;
  static constexpr float kBattlefieldOverlayHeight = 96.f;  // the banner and the boost bar, with a gap
  static constexpr float kTabBarHeight = 64.f;

  // Creates the canvas and everything on it in `scene`; returns the canvas object.
  static engine::SceneObject* Build(engine::Scene& scene);
};

}  // namespace bastivor
