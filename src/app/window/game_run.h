// The game from start-up to quitting, one frame per call: the session, its interface, sound, views
// and the frame stepper, then the last save and a summary. The desktop window loops over Frame; the
// browser calls it from its animation-frame callback, so both run the same frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>

#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "app/session/interface_host.h"
#include "app/window/frame_presenter.h"
#include "app/window/game_options.h"
#include "app/window/game_platform.h"
#include "engine/audio/audio_backend.h"
#include "engine/render/camera.h"
#include "game/services/audio_setup.h"
#include "game/views/battle_scene.h"

namespace bastivor::app {

class DemoAutoplay;

class GameRun {
 public:
  using SteadyClock = std::chrono::steady_clock;

  // Starts the game on the platform, which must outlive the run.
  GameRun(const GameOptions& options, GamePlatform& platform, SteadyClock::time_point launched);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // One frame stepped and shown; false once the run is over (its frames done, or quitting asked for).
  bool Frame();
  // After the last frame: the session's last save, the screenshot, the summary line. The exit code.
  int Finish();

  GameSession& session() { return session_; }
  InterfaceHost& interface() { return interface_; }
  std::int64_t frames() const { return frame_; }

 private:
  const GameOptions& options_;
  GamePlatform& platform_;
  SteadyClock::time_point launched_;
  std::int64_t frameLimit_ = 0;
  std::future<AudioSetup::Made> sounds_;
  std::unique_ptr<BattleScene> battle_;
  GameSession session_;
  InterfaceHost interface_;
  std::shared_ptr<engine::AudioBackend> speakers_;
  std::unique_ptr<AudioSetup> audio_;
  std::unique_ptr<DemoAutoplay> autoplay_;
  engine::Camera standardCamera_;
  std::unique_ptr<FrameStepper> stepper_;
  std::unique_ptr<FramePresenter> presenter_;
  std::int64_t frame_ = 0;
  double frameSeconds_ = 1.0 / 60.0;
  bool finished_ = false;
};

}  // namespace bastivor::app
