/*
 * Builds the interface scene once the game asks for it, then steps it each frame: pointer events,
 * behaviours, tweens, end of frame.
 */
#include "app/interface_host.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_painter.h"
#include "game/core/game_main.h"
#include "game/ui/interface_scene.h"

namespace bastivor::app {

InterfaceHost::~InterfaceHost() { events_.SetWorldCamera(nullptr); }

bool InterfaceHost::BuildIfRequested(const GameMain& game) {
  // An existing canvas is never rebuilt, so calling this again is harmless.
  if (canvas_ || !game.UILoadRequested()) return built();
  canvas_ = InterfaceScene::Build(scene_);
  engine::Log::Info("Interface scene {0} built: {1} objects", game.uiScene, scene_.objectCount());
  return true;
}

void InterfaceHost::Step(engine::InputQueue& input, const engine::Camera* worldCamera) {
  // Set before the events are processed, because taps on the world are resolved through this
  // camera.
  events_.SetWorldCamera(worldCamera);
  events_.Process(input);
  scene_.Update();
  engine::Tweens::Update();
  scene_.EndFrame();
}

void InterfaceHost::Draw(engine::DrawList& list, const engine::Camera& camera) {
  engine::UiPainter::Draw(list, &camera);
}

}  // namespace bastivor::app
