// The game's lifetime without a window: GameMain's start-up, its focus callbacks and its leaving. The
// window, the simulator and the integration tests all start and end the game through this, and step
// its frames with a FrameStepper, so they run exactly the same code.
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
  // The save and notification steps of leaving the game.
  void Quit();

  GameMain& Main() { return *main_; }

 private:
  std::unique_ptr<GameMain> main_;
  engine::Subscription focus_;
  bool quit_ = false;
};

}  // namespace bastivor::app
