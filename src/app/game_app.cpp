/*
 * Runs the program from the command line to the exit code. Flags are parsed first, then the data
 * folder, log and content are set up, and only then are the display, session, interface and sound
 * made, since each stage uses the one before. The loop then steps the session, the views and the
 * interface once per frame and draws them if there is a display. It ends at the frame limit or on
 * a quit request, after which the game saves, the screenshot is written and the services are taken
 * down.
 */
#include "app/game_app.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/battlefield_sketch.h"
#include "app/content/content_loader.h"
#include "app/demo_autoplay.h"
#include "app/game_display.h"
#include "app/game_session.h"
#include "app/interface_host.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/sdl/audio/sdl_mixer_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_url_opener.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_notification_service.h"
#include "engine/services/libnotify_notifier.h"
#include "engine/services/url_opener.h"
#include "engine/ui/text.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/services/audio_setup.h"
#include "game/services/placement_id.h"
#include "game/views/battle_scene.h"
#include "game/views/main_camera.h"

namespace bastivor::app {
namespace fs = std::filesystem;

namespace {

// The defaults mean "flag not given": frames 0 lets the run choose its own limit, and fixedDt 0
// lets each frame count the time it really took.
struct GameOptions {
  std::string dataDir;
  std::string contentDir;
  std::int64_t frames = 0;
  double fixedDt = 0;
  bool headless = false;
  std::string screenshot;
  bool autoplay = false;
  std::string window;  // "WxH"
};

// "1080x1920" as a window size; none for anything else, or sizes too small or too large to open.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion catches trailing text: "1080x1920" fills three fields and passes,
  // "1080x1920px" fills four and "1080x" only two, so both are refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
  if (w < 100 || h < 100 || w > 8192 || h > 8192) return std::nullopt;
  return glm::ivec2(w, h);
}

// A whole number of frames, 1 or more; none for anything else.
std::optional<std::int64_t> ParseFrameCount(const std::string& text) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left from
  // earlier would refuse a good number.
  errno = 0;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || n < 1) return std::nullopt;
  return n;
}

// Seconds a frame counts: above 0 and no more than the clock lets one frame advance, since a longer
// step would be cut to that quietly and the run would not be the one asked for.
std::optional<double> ParseFixedStep(const std::string& text) {
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan". NaN has to be caught here, because it compares false with
  // everything and would pass both range tests.
  if (text.empty() || *end != '\0' || !std::isfinite(s) || s <= 0) return std::nullopt;
  if (s > static_cast<double>(engine::Time::maximumDeltaTime())) return std::nullopt;
  return s;
}

// Only asks for the quit. The loop checks for it before each frame, so the frame in progress is
// completed and the normal leaving steps, with the save, still run.
extern "C" void HandleQuitSignal(int) { engine::Application::RequestQuit(); }

// --data-dir wins over the per-user folder. The result can be empty, and RunGame then stops before
// anything is written.
std::optional<fs::path> ChooseDataFolder(const GameOptions& options) {
  if (!options.dataDir.empty()) return fs::path(options.dataDir);
  return engine::sdl::PreferenceFolder();
}

// The desktop ad and notification services; the tests and the simulator install scripted ones instead.
void InstallPlatformServices(const GameConfigTemplate& config) {
  engine::DesktopAdService::Settings ads;
  ads.videoSeconds = config.services.adVideoSeconds;
  for (const PlacementID placement : AllPlacements) ads.placements.emplace_back(PlacementName(placement));
  engine::Ads::SetService(std::make_shared<engine::DesktopAdService>(std::move(ads)));
  // The notification file's path is worked out here, so the data folder must be set before this
  // runs.
  engine::Notifications::SetService(std::make_shared<engine::DesktopNotificationService>(
      engine::Storage::PathFor(engine::DesktopNotificationService::kFileName),
      std::make_unique<engine::LibnotifyNotifier>("Bastivor")));
  engine::UrlOpener::SetService(std::make_shared<engine::sdl::SdlUrlOpener>());
}

}  // namespace

// Returns 0 after a normal run, CLI11's own code when parsing ends the program, and 1 when the
// folder, the content, the display or the screenshot fails.
int RunGame(int argc, char** argv) {
  // Taken before anything else, so the "First frame shown" time in the log includes loading the
  // content and starting the game.
  const auto launched = std::chrono::steady_clock::now();
  GameOptions options;
  CLI::App cli{"Bastivor - an idle tower-defence game"};
  cli.add_option("--data-dir", options.dataDir,
                 "folder for the save file, log and settings (default: per-user folder)");
  cli.add_option("--content", options.contentDir, "content folder to load instead of the game's data");
  // A check accepts a value by returning an empty string; other text is the error shown. Since 0
  // is refused here, options.frames is 0 only when the flag is absent.
  cli.add_option("--frames", options.frames, "quit after this many frames")->check([](const std::string& text) {
    return ParseFrameCount(text) ? std::string() : "expected a whole number of frames, 1 or more, got " + text;
  });
  cli.add_option("--fixed-dt", options.fixedDt, "seconds every frame counts, for deterministic runs")
      ->check([](const std::string& text) {
        return ParseFixedStep(text) ? std::string()
                                    : fmt::format(
                                          "expected seconds above 0 and at most {:.3f} (the longest step "
                                          "a frame may take), got {}",
                                          engine::Time::maximumDeltaTime(), text);
      });
  cli.add_flag("--headless", options.headless, "run without a window");
  cli.add_option("--screenshot", options.screenshot, "save the last frame as this PNG file (works without a display)");
  cli.add_flag("--autoplay", options.autoplay, "let the game play itself through its interface, as a demo");
  cli.add_option("--window", options.window, "open the window at WxH pixels (the layout follows its shape)")
      ->check([](const std::string& text) {
        return ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT, each 100 to 8192 pixels, got " + text;
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as well: exit prints the help or the error and gives the matching code,
    // 0 for help.
    return cli.exit(e);
  }

  std::signal(SIGINT, HandleQuitSignal);
  std::signal(SIGTERM, HandleQuitSignal);

  const auto folder = ChooseDataFolder(options);
  if (!folder) {
    fmt::print(stderr, "bastivor: no folder for the save file; pass --data-dir DIR\n");
    return 1;
  }
  // The log, the analytics file, the notifications and the save all take their paths from Storage,
  // so this comes before them.
  if (!engine::Storage::SetDataFolder(*folder)) return 1;

  engine::LogOutputOptions logOptions;
  logOptions.file = engine::Storage::PathFor("bastivor.log");
  engine::Log::AddSink(engine::MakeSpdlogSink(logOptions));
  engine::Analytics::SetService(
      std::make_shared<engine::FileAnalyticsService>(engine::Storage::PathFor("analytics.jsonl")));

  const fs::path contentDir = ChooseContentFolder(options.contentDir);
  ContentResult content = LoadContent(contentDir);
  // Without a config there is no game to run. Each problem is printed on its own line, then the
  // status picks the closing message.
  if (!content.config) {
    for (const auto& problem : content.problems) fmt::print(stderr, "{}\n", problem.ToString());
    if (content.status == ContentStatus::Missing) {
      fmt::print(stderr, "bastivor: no game content at {}; pass --content DIR\n", contentDir.string());
    } else {
      fmt::print(stderr, "bastivor: the game's content in {} has {} problem(s); not starting\n", contentDir.string(),
                 content.problems.size());
    }
    return 1;
  }

  // The mask keeps the low 31 bits of the clock's count, so the cast cannot give a negative seed.
  engine::Random::InitState(
      static_cast<std::int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));

  // A window where there is a display; a software surface for --screenshot without one; else headless.
  std::unique_ptr<GameDisplay> display;
  // Receives the reason why no window was opened. If it is still empty at the end, the closing
  // message names --headless instead.
  std::string noWindow;
  if (!options.headless || !options.screenshot.empty()) {
    std::string error;
    DisplayOptions displayOptions{!options.headless, options.screenshot};
    // The flag's check has already parsed this text, so the optional holds a size.
    if (!options.window.empty()) displayOptions.windowSize = *ParseWindowSize(options.window);
    display = GameDisplay::Open(displayOptions, noWindow, error);
    // A null display with an empty error is no failure: the run goes on headless.
    if (!display && !error.empty()) {
      fmt::print(stderr, "bastivor: {}\n", error);
      return 1;
    }
  }
  const bool windowed = display && display->hasWindow();
  // A window plays until it is closed; headless runs stop by themselves.
  const std::int64_t frames = options.frames > 0 ? options.frames : windowed ? INT64_MAX : 300;

  InstallPlatformServices(*content.config);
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
  // so it goes first: the controller reads the profile.
  std::shared_ptr<engine::AudioBackend> speakers;
  if (display && display->hasWindow()) speakers = engine::sdl::SdlMixerBackend::Open();
  std::unique_ptr<AudioSetup> audio = AudioSetup::Create(*content.config, speakers);
  // Keeps a reference to the interface's scene, so it is declared after the interface and
  // destroyed before it.
  std::unique_ptr<DemoAutoplay> autoplay;
  if (options.autoplay) {
    autoplay = std::make_unique<DemoAutoplay>(
        interface.scene(), static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  engine::InputQueue noPointer;  // headless runs have no pointer
  if (display) {
    engine::Renderer& renderer = display->renderer();
    engine::Text::SetMeasurer([&renderer](std::string_view text, int fontSize, bool bold) {
      return renderer.MeasureText(text, fontSize, bold);
    });
  }
  std::int64_t frame = 0;
  // Used for the first frame, then replaced by what ShowFrame returns. Without a display it stays
  // at 1/60, so the default 300 frames count 5 seconds unless --fixed-dt is given.
  double frameSeconds = 1.0 / 60.0;
  std::unique_ptr<BattlefieldSketch> sketch;
  // No map has index -1, so the first valid map gets its sketch.
  std::int32_t sketchedMap = -1;
  const engine::Camera camera = BattlefieldSketch::StandardCamera();
  engine::DrawList drawList;
  while (frame < frames && !engine::Application::QuitRequested()) {
    // Events are pumped before the step, so a tap reaches the interface in the same frame.
    if (display) display->PollEvents();
    session.Step(options.fixedDt > 0 ? options.fixedDt : frameSeconds);
    if (autoplay) autoplay->Update();
    audio->Update();
    // The interface host steps the frame's tweens, between the views' updates and their end of frame.
    if (battle) battle->Update();
    // Null without views or while they have no main camera; the standard camera then serves for
    // world taps.
    const engine::Camera* battleCamera =
        battle && MainCamera::GetMainCamera() ? &MainCamera::GetMainCamera()->camera() : nullptr;
    interface.Step(display ? display->input() : noPointer, battleCamera ? battleCamera : &camera);
    if (battle) battle->EndFrame();
    // Counted before drawing, so the frame being drawn has a number from 1: with --frames 3 the
    // third frame meets frame == frames and is passed to ShowFrame as the last.
    ++frame;
    // Without a display the frame ends here; the game and the interface have been stepped, and
    // only drawing is left out.
    if (!display) continue;
    const auto& maps = GameMain::GameConfig()->mapTemplates;
    const std::int32_t map = GameMain::PlayerProfile->currentMap;
    // The sketch is rebuilt only when the map changes. An index outside the templates keeps the
    // previous sketch.
    if (map != sketchedMap && map >= 0 && static_cast<std::size_t>(map) < maps.size()) {
      sketch = std::make_unique<BattlefieldSketch>(*maps[map]);
      sketchedMap = map;
    }
    drawList.Clear();
    // Draw may return null, and the standard camera is then used. The interface and ShowFrame must
    // get this same view, or the picture and the interface would not line up.
    const engine::Camera* seen = battle ? battle->Draw(drawList) : nullptr;
    if (sketch && !battle) sketch->Draw(drawList);
    const engine::Camera& view = seen ? *seen : camera;
    if (interface.built()) {
      InterfaceHost::Draw(drawList, view);
    } else {
      BattlefieldSketch::DrawStatus(drawList, GameMain::PlayerProfile->currentLevel,
                                    CalcUtils::FormatNumber(GameMain::PlayerProfile->Gold.Amount(), true));
    }
    frameSeconds = display->ShowFrame(drawList, view, frame == frames);
    if (frame == 1) {
      engine::Log::Info("First frame shown {:.0f} ms after launch",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count());
    }
  }
  // Comes before the summary below, which tells the player where the game was saved.
  session.Quit();
  // Starts true so that a run without --screenshot returns 0.
  bool screenshotSaved = true;
  if (display && !options.screenshot.empty()) {
    std::string error;
    screenshotSaved = display->SaveScreenshot(error);
    if (!screenshotSaved) fmt::print(stderr, "bastivor: screenshot not saved: {}\n", error);
  }

  const PlayerProfile* profile = GameMain::PlayerProfile;
  fmt::print("Bastivor ran {} frames ({:.1f} s of game time) {}: stage {}, gold {}. Saved to {}.\n", frame,
             engine::Time::time(), display ? "in " + display->Describe() : std::string("headless"),
             profile->currentLevel, CalcUtils::FormatNumber(profile->Gold.Amount(), true),
             engine::Storage::PathFor(PlayerProfile::SAVE_NAME).string());
  if (!display || !display->hasWindow()) {
    fmt::print(
        "No window: {}. To play, run under a display or Xvfb (xvfb-run -a ./run.sh); "
        "without one, --frames N --screenshot out.png saves a picture of the battlefield.\n",
        noWindow.empty() ? std::string("--headless was given") : noWindow);
  }
  engine::Text::SetMeasurer(nullptr);  // it measures with the display's fonts
  display.reset();
  engine::Ads::SetService(nullptr);
  engine::Notifications::SetService(nullptr);
  // Comes after the services are released, so that anything logged while they go still reaches the
  // log file.
  engine::Log::ClearSinks();
  return screenshotSaved ? 0 : 1;
}

}  // namespace bastivor::app
