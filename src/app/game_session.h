// The running game without a window: GameMain, the frame step and the engine's timers and focus
// callbacks, driven one frame at a time. The window, the simulator and the integration tests all drive
// the game through this, so they run exactly the same code.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/core/game_config_template.h"
#include "game/core/game_main.h"

namespace bastivor::app {

class GameSession {
 public:
  explicit GameSession(std::shared_ptr<const GameConfigTemplate> config);
  ~GameSession();

  // The start-up sequence; the data folder and the wall clock must be set before.
  void Start();
  // One frame of `realSeconds`: the clock, the frame step, then the timers due.
  void Step(double realSeconds);
  // The save and notification steps of leaving the game.
  void Quit();

  GameMain& Main() { return *main_; }

 private:
  std::unique_ptr<GameMain> main_;
  engine::Subscription focus_;
  bool quit_ = false;
};

}  // namespace bastivor::app
