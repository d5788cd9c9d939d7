#include "app/window/game_run.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/demo/demo_autoplay.h"
#include "app/window/battlefield_sketch.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/sdl/audio/sdl_mixer_backend.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"

namespace bastivor::app {

namespace {

std::int64_t ClockCount() { return GameRun::SteadyClock::now().time_since_epoch().count(); }

// A browser page runs on one thread: there the sounds are made, and the device opened, in turn.
#if defined(__EMSCRIPTEN__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

}  // namespace

GameRun::GameRun(const GameOptions& options, GamePlatform& platform, SteadyClock::time_point launched)
    : options_(options),
      platform_(platform),
      launched_(launched),
      session_(platform.content().config),
      standardCamera_(BattlefieldSketch::StandardCamera()) {
  const ContentResult& content = platform.content();
  GameDisplay* display = platform.display();
  const bool windowed = platform.windowed();
  // The sounds are synthesised beside the start-up rather than before the first frame.
  sounds_ = std::async(kWorkerThreads ? std::launch::async : std::launch::deferred,
                       [config = content.config] { return AudioSetup::Make(*config); });
  // A window plays until it is closed; headless runs stop by themselves.
  frameLimit_ = options.frames > 0 ? options.frames : windowed ? INT64_MAX : 300;

  // The start-up draws (the first music track, the first camera shake) come from the seed when one is
  // given; a stage's wave reseeds the generator from its stage number alone.
  engine::Random::InitState(options.seed ? *options.seed : static_cast<std::int32_t>(ClockCount() & 0x7fffffff));

  // With something to draw on, the battle gets its views; made before start-up so that the map's build
  // nodes get theirs. Headless runs, and content without visual templates, keep the sketch.
  if (display && content.visuals && !content.visuals->empty()) battle_ = std::make_unique<BattleScene>(content.visuals);
  session_.Start();
  // The interface scene beside the battlefield, once start-up has asked for it; headless too.
  interface_.BuildIfRequested(session_.Main());
  // Sound through the mixer where a player can hear it; silent otherwise. Made after the session so
  // it goes first: the controller reads the profile. The device opens beside the first frames rather
  // than before them.
  if (windowed) {
    speakers_ =
        kWorkerThreads ? engine::sdl::SdlMixerBackend::OpenInBackground() : engine::sdl::SdlMixerBackend::Open();
  }
  audio_ = AudioSetup::Create(*content.config, speakers_, glm::vec3(0.f), sounds_.get());
  if (options.autoplay) {
    autoplay_ =
        std::make_unique<DemoAutoplay>(interface_.scene(), options.seed ? static_cast<std::uint32_t>(*options.seed)
                                                                        : static_cast<std::uint32_t>(ClockCount()));
  }

  FrameStepper::Parts parts;
  parts.game = &session_.Main();
  if (display) {
    parts.pollEvents = [display] { display->PollEvents(); };
    parts.pointer = &display->input();
  }
  if (autoplay_) parts.player = [this] { autoplay_->Update(); };
  parts.audio = audio_.get();
  if (battle_) parts.views = &battle_->scene();
  parts.interface = &interface_;
  parts.worldCamera = &standardCamera_;
  stepper_ = std::make_unique<FrameStepper>(std::move(parts));
  if (display) presenter_ = std::make_unique<FramePresenter>(*display, battle_.get(), interface_, standardCamera_);
}

GameRun::~GameRun() = default;

bool GameRun::Frame() {
  if (frame_ >= frameLimit_ || engine::Application::QuitRequested()) return false;
  stepper_->Step(options_.fixedDt > 0 ? options_.fixedDt : frameSeconds_);
  ++frame_;
  if (!presenter_) return true;
  frameSeconds_ = presenter_->Present(frame_ == frameLimit_);
  if (frame_ == 1) {
    engine::Log::Info("First frame shown {:.0f} ms after launch",
                      std::chrono::duration<double, std::milli>(platform_.display()->lastShown() - launched_).count());
  }
  return true;
}

int GameRun::Finish() {
  if (finished_) return 0;
  finished_ = true;
  GameDisplay* display = platform_.display();
  session_.Quit();
  bool screenshotSaved = true;
  if (display && !options_.screenshot.empty()) {
    std::string error;
    screenshotSaved = display->SaveScreenshot(error);
    if (!screenshotSaved) fmt::print(stderr, "bastivor: screenshot not saved: {}\n", error);
  }

  const PlayerProfile* profile = GameMain::PlayerProfile;
  const std::string savePath = engine::Storage::PathFor(PlayerProfile::SAVE_NAME).string();
  // The last save is the one that counts: the progress of this run is kept only if it landed.
  const std::optional<std::string> notSaved = session_.Main().LastSaveFailure();
  fmt::print(
      "Bastivor ran {} frames ({:.1f} s of game time) {}: stage {}, gold {}. {}.\n", frame_, engine::Time::time(),
      display ? "in " + display->Describe() : std::string("headless"), profile->currentLevel,
      CalcUtils::FormatNumber(profile->Gold.Amount(), true),
      notSaved ? fmt::format("Not saved: {} could not be written ({})", savePath, *notSaved) : "Saved to " + savePath);
  if (!platform_.windowed()) {
    fmt::print(
        "No window: {}. To play, run under a display or Xvfb (xvfb-run -a ./run.sh); "
        "without one, --frames N --screenshot out.png saves a picture of the battlefield.\n",
        platform_.noWindow());
  }
  return screenshotSaved && !notSaved ? 0 : 1;
}

}  // namespace bastivor::app
