// The battlefield as the game window shows it: one scene holding the camera rig, the map's ground and
// every view, with the view factory installed so the battle attaches views to what it simulates. Make
// it before the game starts (the map's build nodes get their views then); step and draw it every frame
// after the game's own step. Headless runs simply have none.
//
// Tweens are one process-wide set, stepped once a frame. Where another scene of the frame steps them
// (the interface host does), call Update before it and EndFrame after it; Step does all three for a
// battlefield on its own (tests, benchmarks).
#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "game/views/battle_views.h"
#include "game/views/visual_library.h"

namespace engine {
class Camera;
class DrawList;
}  // namespace engine

namespace bastivor {

class BattleScene {
 public:
  explicit BattleScene(std::shared_ptr<const VisualTemplateSet> templates);
  ~BattleScene();
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // The views' updates.
  void Update() { scene_.Update(); }
  // The objects destroyed during the frame go; after every tween of the frame has been stepped.
  void EndFrame() { scene_.EndFrame(); }
  // Update, the frame's tweens, EndFrame.
  void Step();
  // The world part of the frame; the camera to draw it with, or null while the camera is off.
  const engine::Camera* Draw(engine::DrawList& list);

  engine::Scene& scene() { return scene_; }
  BattleViews& views() { return views_; }

 private:
  engine::Scene scene_{"Battlefield"};
  BattleViews views_{scene_};
};

}  // namespace bastivor
