/*
 * Brings the program up in a fixed order and takes it down again. Open builds the object and runs
 * Start, which sets the data folder, puts the log and analytics files in it, loads the content,
 * opens a display if the options call for one, and finally installs the services and the text
 * measurer. A missing folder, unusable content or a display error ends Start with false, and Open
 * then returns null. The destructor drops the measurer before the display it draws on, and clears
 * the log sinks last.
 */
#include "app/window/game_platform.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_url_opener.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/clipboard.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_notification_service.h"
#include "engine/services/libnotify_notifier.h"
#include "engine/services/url_opener.h"
#include "engine/ui/text.h"
#include "game/persistence/device_settings.h"
#include "game/services/placement_id.h"

namespace bastivor::app {
namespace fs = std::filesystem;

namespace {

// Only raises the quit request: GameRun::Frame checks it before its next step and returns false,
// so the run ends between frames.
extern "C" void HandleQuitSignal(int) { engine::Application::RequestQuit(); }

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
#if !defined(__EMSCRIPTEN__)
  // A browser page has no local notifications: there the game plays without the service.
  engine::Notifications::SetService(std::make_shared<engine::DesktopNotificationService>(
      engine::Storage::PathFor(engine::DesktopNotificationService::kFileName),
      std::make_unique<engine::LibnotifyNotifier>("Bastivor")));
#endif
  engine::UrlOpener::SetService(std::make_shared<engine::sdl::SdlUrlOpener>());
  engine::Clipboard::SetService(std::make_shared<engine::sdl::SdlClipboard>());
}

}  // namespace

std::unique_ptr<GamePlatform> GamePlatform::Open(const GameOptions& options) {
  std::unique_ptr<GamePlatform> platform(new GamePlatform());
  // A failed Start destroys the half-built platform here, so the destructor must cope with a
  // display that was never opened and services never installed.
  if (!platform->Start(options)) return nullptr;
  return platform;
}

bool GamePlatform::Start(const GameOptions& options) {
  std::signal(SIGINT, HandleQuitSignal);
  std::signal(SIGTERM, HandleQuitSignal);

  const auto folder = ChooseDataFolder(options);
  if (!folder) {
    fmt::print(stderr, "bastivor: no folder for the save file; pass --data-dir DIR\n");
    return false;
  }
  // Must come before the first Storage::PathFor: the log, the analytics and the notification file
  // all get their paths from it.
  if (!engine::Storage::SetDataFolder(*folder)) return false;

  engine::LogOutputOptions logOptions;
  logOptions.file = engine::Storage::PathFor("bastivor.log");
  engine::Log::AddSink(engine::MakeSpdlogSink(logOptions));
  // Read and put in force before anything is built or written, its warnings in the log file.
  DeviceSettings::Current();
  engine::Analytics::SetService(
      std::make_shared<engine::FileAnalyticsService>(engine::Storage::PathFor("analytics.jsonl")));

  const fs::path contentDir = ChooseContentFolder(options.contentDir);
  content_ = LoadContent(contentDir);
  if (!content_.config) {
    for (const auto& problem : content_.problems) fmt::print(stderr, "{}\n", problem.ToString());
    if (content_.status == ContentStatus::Missing) {
      fmt::print(stderr, "bastivor: no game content at {}; pass --content DIR\n", contentDir.string());
    } else {
      fmt::print(stderr, "bastivor: the game's content in {} has {} problem(s); not starting\n", contentDir.string(),
                 content_.problems.size());
    }
    return false;
  }

  // A window where there is a display; a software surface for --screenshot without one; else headless.
  if (!options.headless || !options.screenshot.empty()) {
    std::string error;
    // With --headless and --screenshot out.png this is window = false plus a path, which asks for
    // the software surface. The frame cap keeps its default of 60.
    DisplayOptions displayOptions{!options.headless, options.screenshot};
    if (options.windowSize) displayOptions.windowSize = *options.windowSize;
    display_ = GameDisplay::Open(displayOptions, noWindow_, error);
    // No display and no error is a valid outcome: the run goes on without drawing, and noWindow_
    // holds the reason.
    if (!display_ && !error.empty()) {
      fmt::print(stderr, "bastivor: {}\n", error);
      return false;
    }
  }

  // Waits for the config, which gives the ad video length, and for the data folder, where the
  // notification file goes.
  InstallPlatformServices(*content_.config);
  if (display_) {
    engine::Renderer& renderer = display_->renderer();
    // The measurer holds a reference to the display's renderer, so it must not outlive display_.
    engine::Text::SetMeasurer([&renderer](std::string_view text, int fontSize, bool bold) {
      return renderer.MeasureText(text, fontSize, bold);
    });
  }
  return true;
}

GamePlatform::~GamePlatform() {
  engine::Text::SetMeasurer(nullptr);  // it measures with the display's fonts
  display_.reset();
  engine::Ads::SetService(nullptr);
  engine::Notifications::SetService(nullptr);
  engine::Log::ClearSinks();
}

// The note is filled only by GameDisplay::Open, which a headless run without a screenshot skips;
// an empty note therefore falls back to the flag.
std::string GamePlatform::noWindow() const {
  return noWindow_.empty() ? std::string("--headless was given") : noWindow_;
}

}  // namespace bastivor::app
