// Builds the interface scene beside the battlefield: one canvas laid out by anchors, its portrait
// column 540 wide (centred when the screen is wider) inside safe margins — currency counters and the
// gold multiplier at the top, the stage display under them, the open battlefield with a strip of
// overlays along its top (the gold-per-second banner, the stage reward, the boost bar), the bottom
// area that takes the build panel and the tower details, and the tab row whose other tabs open full
// panels. Each panel's builder is handed the containers it fills.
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
  // The strip along the battlefield's top that holds the banner, the stage reward and the boost bar,
  // each in a slot of its own, so none covers another or the map.
  static constexpr const char* kOverlays = "BattlefieldOverlays";
  static constexpr const char* kBottomArea = "BottomArea";
  static constexpr const char* kBuildPanel = "BuildPanel";
  static constexpr const char* kTowerDetailsPanel = "TowerDetailsPanel";
  static constexpr const char* kResearchPanel = "ResearchPanel";
  static constexpr const char* kPrestigePanel = "PrestigePanel";
  static constexpr const char* kShopPanel = "ShopPanel";
  static constexpr const char* kOptionsPanel = "OptionsPanel";
  static constexpr const char* kTabBar = "TabBar";
  static constexpr const char* kDialogLayer = "DialogLayer";  // modal dialogs, over everything

  // The bands are compact so the battlefield between them gets most of the screen.
  static constexpr float kColumnWidth = 540.f;  // the portrait column, centred on a wider screen
  static constexpr float kBandGap = 4.f;
  static constexpr float kTopBarHeight = 40.f;
  static constexpr float kStageHeight = 46.f;
  static constexpr float kBottomAreaHeight = 152.f;
  static constexpr float kOverlayHeight = 58.f;  // the banner, the stage reward and the boost bar
  static constexpr float kBattlefieldOverlayHeight = kOverlayHeight;
  static constexpr float kTabBarHeight = 44.f;
  // The overlay strip's slots, from the right: the boost bar, then the stage reward; the banner takes
  // the rest from the left.
  static constexpr float kBoostSlotWidth = 148.f;
  static constexpr float kRewardSlotWidth = 136.f;
  static constexpr float kSlotGap = 6.f;

  // Creates the canvas and everything on it in `scene`; returns the canvas object.
  static engine::SceneObject* Build(engine::Scene& scene);
};

}  // namespace bastivor
