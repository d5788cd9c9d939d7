// The battlefield as the game window shows it: one scene holding the camera rig, the map's ground and
// every view, with the view factory installed so the battle attaches views to what it simulates. Make
// it before the game starts (the map's build nodes get their views then); step and draw it every frame
// after the game's own step. Headless runs simply have none.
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

  // The views' frame: their updates, every tween of the frame (this is the one place tweens are
  // stepped), then the objects destroyed during it.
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
