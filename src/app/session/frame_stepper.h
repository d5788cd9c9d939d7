// One frame of the running game, in the one order every runner shares: the platform's events, the
// clock, the game's step, the timers and platform services due, the player's turn, sound, the views'
// and the interface's updates (the frame's pointer events first), every tween, and the objects
// destroyed during the frame. The window, the headless game, the simulator, the benchmarks and the
// test fixtures all step frames through this; it advances one frame per call and owns no loop.
#pragma once

#include <functional>

#include "engine/input/input_queue.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace bastivor {
class AudioSetup;
class GameMain;
}  // namespace bastivor

namespace bastivor::app {

class InterfaceHost;

class FrameStepper {
 public:
  // What a runner has; whatever it lacks stays empty and its stage is left out of the frame. Each part
  // must outlive the stepper.
  struct Parts {
    GameMain* game = nullptr;               // none in a scene of views alone
    std::function<void()> pollEvents;       // the window's event pump: pointer, focus, closing
    std::function<void()> player;           // the demo, or the simulator's auto-player
    AudioSetup* audio = nullptr;            // the music and the battle's sounds
    engine::Scene* views = nullptr;         // the battlefield's views
    InterfaceHost* interface = nullptr;     // the interface scene and its event system
    engine::InputQueue* pointer = nullptr;  // the pointer events the interface drains; none headless
    // World taps go through the views' main camera; this one serves while there is none.
    const engine::Camera* worldCamera = nullptr;
  };

  explicit FrameStepper(Parts parts);
  // The game alone, headless, with no views, interface or sound: the simulator, benchmarks, tests.
  explicit FrameStepper(GameMain& game, std::function<void()> player = {});

  // One frame that counts `realSeconds` (scaled by the clock into game time).
  void Step(double realSeconds);

  const Parts& parts() const { return parts_; }

 private:
  const engine::Camera* WorldCamera() const;

  Parts parts_;
  bool headless_;  // no sound, views or interface among the parts
  engine::InputQueue noPointer_;
};

}  // namespace bastivor::app
