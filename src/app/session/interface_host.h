// The interface scene of the running game: built once start-up has asked for it, fed the frame's
// pointer events (presses over the interface go to its controls, the rest become world taps on the
// battlefield's colliders), stepped after the game by the frame stepper and drawn over the
// battlefield. Nothing here needs SDL, so headless runs build and step the same interface.
#pragma once

#include <vector>

#include "engine/input/input_queue.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

namespace bastivor {
class GameMain;
}

namespace bastivor::app {

class InterfaceHost {
 public:
  InterfaceHost() = default;
  ~InterfaceHost();
  InterfaceHost(const InterfaceHost&) = delete;
  InterfaceHost& operator=(const InterfaceHost&) = delete;

  // Builds the HUD the first time the game has asked for it; true once it is built.
  bool BuildIfRequested(const GameMain& game);
  bool built() const { return canvas_ != nullptr; }

  // Routes the frame's queued pointer events (world taps through `worldCamera`, which may be null).
  // A release queued in the same frame as its press waits for the next frame, so every press is held
  // through at least one frame: a quick click still gives a held button its first pulse.
  void HandleInput(engine::InputQueue& input, const engine::Camera* worldCamera);
  // The interface's behaviours; then, after the frame's tweens, its end of frame.
  void Update() { scene_.Update(); }
  void EndFrame() { scene_.EndFrame(); }
  // Every enabled canvas, after the battlefield has been put in the list.
  static void Draw(engine::DrawList& list, const engine::Camera& camera);

  engine::Scene& scene() { return scene_; }
  engine::EventSystem& events() { return events_; }

 private:
  engine::Scene scene_{"UI"};
  engine::EventSystem events_;
  engine::SceneObject* canvas_ = nullptr;
  std::vector<engine::PointerEvent> pending_;  // held over from the previous frame, oldest first
};

}  // namespace bastivor::app
