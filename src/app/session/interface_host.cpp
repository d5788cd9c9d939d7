/*
 * Builds the interface scene on request and feeds it the frame's pointer and key events. A press
 * and its release never go out in the same call: the release waits in pending_ for the next one,
 * so the pressed state lasts at least a frame.
 */
#include "app/session/interface_host.h"

#include "engine/core/log.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_painter.h"
#include "game/core/game_main.h"
#include "game/ui/interface_scene.h"

namespace bastivor::app {

InterfaceHost::~InterfaceHost() { events_.SetWorldCamera(nullptr); }

bool InterfaceHost::BuildIfRequested(const GameMain& game) {
  if (canvas_ || !game.UILoadRequested()) return built();
  canvas_ = InterfaceScene::Build(scene_);
  engine::Log::Info("Interface scene {0} built: {1} objects", game.uiScene, scene_.objectCount());
  return true;
}

void InterfaceHost::HandleInput(engine::InputQueue& input, const engine::Camera* worldCamera) {
  events_.SetWorldCamera(worldCamera);
  std::vector<engine::PointerEvent> queued = std::move(pending_);
  pending_.clear();
  for (const engine::PointerEvent& event : input.Drain()) queued.push_back(event);
  // Events are matched against screen rects, so the layout is brought up to date first.
  if (!queued.empty()) engine::UiLayout::Run();
  bool pressedThisFrame = false;
  for (std::size_t i = 0; i < queued.size(); ++i) {
    const engine::PointerEvent& event = queued[i];
    const bool release = event.phase == engine::PointerPhase::Up || event.phase == engine::PointerPhase::Cancel;
    if (release && pressedThisFrame) {
      // Everything from the release on is kept, so the order holds. With Up, Down, Up queued, the
      // first two go out and the last Up leads the next call.
      pending_.assign(queued.begin() + static_cast<std::ptrdiff_t>(i), queued.end());
      break;
    }
    events_.ProcessEvent(event);
    pressedThisFrame = pressedThisFrame || event.phase == engine::PointerPhase::Down;
  }
  for (const engine::KeyEvent& key : input.DrainKeys()) events_.ProcessKey(key);
}

void InterfaceHost::Draw(engine::DrawList& list, const engine::Camera& camera) {
  engine::UiPainter::Draw(list, &camera);
}

}  // namespace bastivor::app
