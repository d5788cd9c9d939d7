#include "app/window/game_app.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>

#include "app/demo/demo_autoplay.h"
#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "app/session/interface_host.h"
#include "app/window/battlefield_sketch.h"
#include "app/window/frame_presenter.h"
#include "app/window/game_options.h"
#include "app/window/game_platform.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/sdl/audio/sdl_mixer_backend.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/services/audio_setup.h"
#include "game/views/battle_scene.h"

namespace bastivor::app {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::int64_t ClockCount() { return SteadyClock::now().time_since_epoch().count(); }

// The game from start-up to quitting: the frames, stepped and shown, then the save and a summary.
int PlayGame(const GameOptions& options, GamePlatform& platform, SteadyClock::time_point launched) {
  const ContentResult& content = platform.content();
  GameDisplay* display = platform.display();
  const bool windowed = platform.windowed();
  // The sounds are synthesised beside the start-up rather than before the first frame.
  std::future<AudioSetup::Made> sounds =
      std::async(std::launch::async, [config = content.config] { return AudioSetup::Make(*config); });
  // A window plays until it is closed; headless runs stop by themselves.
  const std::int64_t frames = options.frames > 0 ? options.frames : windowed ? INT64_MAX : 300;

  // The start-up draws (the first music track, the first camera shake) come from the seed when one is
  // given; a stage's wave reseeds the generator from its stage number alone.
  engine::Random::InitState(options.seed ? *options.seed : static_cast<std::int32_t>(ClockCount() & 0x7fffffff));

  // With something to draw on, the battle gets its views; made before start-up so that the map's build
  // nodes get theirs. Headless runs, and content without visual templates, keep the sketch.
  std::unique_ptr<BattleScene> battle;
  if (display && content.visuals && !content.visuals->empty()) battle = std::make_unique<BattleScene>(content.visuals);
  GameSession session(content.config);
  session.Start();
  // The interface scene beside the battlefield, once start-up has asked for it; headless too.
  InterfaceHost interface;
  interface.BuildIfRequested(session.Main());
  // Sound through the mixer where a player can hear it; silent otherwise. Declared after the session
  // so it goes first: the controller reads the profile. The device opens beside the first frames
  // rather than before them.
  std::shared_ptr<engine::AudioBackend> speakers;
  if (windowed) speakers = engine::sdl::SdlMixerBackend::OpenInBackground();
  std::unique_ptr<AudioSetup> audio = AudioSetup::Create(*content.config, speakers, glm::vec3(0.f), sounds.get());
  std::unique_ptr<DemoAutoplay> autoplay;
  if (options.autoplay) {
    autoplay =
        std::make_unique<DemoAutoplay>(interface.scene(), options.seed ? static_cast<std::uint32_t>(*options.seed)
                                                                       : static_cast<std::uint32_t>(ClockCount()));
  }

  const engine::Camera standardCamera = BattlefieldSketch::StandardCamera();
  FrameStepper::Parts parts;
  parts.game = &session.Main();
  if (display) {
    parts.pollEvents = [display] { display->PollEvents(); };
    parts.pointer = &display->input();
  }
  if (autoplay) parts.player = [&autoplay] { autoplay->Update(); };
  parts.audio = audio.get();
  if (battle) parts.views = &battle->scene();
  parts.interface = &interface;
  parts.worldCamera = &standardCamera;
  FrameStepper stepper(std::move(parts));
  std::unique_ptr<FramePresenter> presenter;
  if (display) presenter = std::make_unique<FramePresenter>(*display, battle.get(), interface, standardCamera);

  std::int64_t frame = 0;
  double frameSeconds = 1.0 / 60.0;
  while (frame < frames && !engine::Application::QuitRequested()) {
    stepper.Step(options.fixedDt > 0 ? options.fixedDt : frameSeconds);
    ++frame;
    if (!presenter) continue;
    frameSeconds = presenter->Present(frame == frames);
    if (frame == 1) {
      engine::Log::Info("First frame shown {:.0f} ms after launch",
                        std::chrono::duration<double, std::milli>(display->lastShown() - launched).count());
    }
  }
  session.Quit();
  bool screenshotSaved = true;
  if (display && !options.screenshot.empty()) {
    std::string error;
    screenshotSaved = display->SaveScreenshot(error);
    if (!screenshotSaved) fmt::print(stderr, "bastivor: screenshot not saved: {}\n", error);
  }

  const PlayerProfile* profile = GameMain::PlayerProfile;
  const std::string savePath = engine::Storage::PathFor(PlayerProfile::SAVE_NAME).string();
  // The last save is the one that counts: the progress of this run is kept only if it landed.
  const std::optional<std::string>& notSaved = session.Main().LastSaveFailure();
  fmt::print(
      "Bastivor ran {} frames ({:.1f} s of game time) {}: stage {}, gold {}. {}.\n", frame, engine::Time::time(),
      display ? "in " + display->Describe() : std::string("headless"), profile->currentLevel,
      CalcUtils::FormatNumber(profile->Gold.Amount(), true),
      notSaved ? fmt::format("Not saved: {} could not be written ({})", savePath, *notSaved) : "Saved to " + savePath);
  if (!windowed) {
    fmt::print(
        "No window: {}. To play, run under a display or Xvfb (xvfb-run -a ./run.sh); "
        "without one, --frames N --screenshot out.png saves a picture of the battlefield.\n",
        platform.noWindow());
  }
  return screenshotSaved && !notSaved ? 0 : 1;
}

}  // namespace

int RunGame(int argc, char** argv) {
  const auto launched = SteadyClock::now();
  int exitCode = 0;
  const std::optional<GameOptions> options = GameOptions::Parse(argc, argv, exitCode);
  if (!options) return exitCode;
  std::unique_ptr<GamePlatform> platform = GamePlatform::Open(*options);
  if (!platform) return 1;
  return PlayGame(*options, *platform, launched);
}

}  // namespace bastivor::app
