#include "app/game_app.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/content/content_loader.h"
#include "app/game_session.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/desktop_notification_service.h"
#include "engine/services/libnotify_notifier.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/services/placement_id.h"

namespace bastivor::app {
namespace fs = std::filesystem;

namespace {

struct GameOptions {
  std::string dataDir;
  std::string contentDir;
  std::int64_t frames = 0;
  double fixedDt = 0;
  bool headless = false;
};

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
  engine::Notifications::SetService(std::make_shared<engine::DesktopNotificationService>(
      engine::Storage::PathFor(engine::DesktopNotificationService::kFileName),
      std::make_unique<engine::LibnotifyNotifier>("Bastivor")));
}

}  // namespace

int RunGame(int argc, char** argv) {
  GameOptions options;
  CLI::App cli{"Bastivor - an idle tower-defence game"};
  cli.add_option("--data-dir", options.dataDir, "folder for the save file, log and settings (default: per-user folder)");
  cli.add_option("--content", options.contentDir, "content folder to load instead of the game's data");
  cli.add_option("--frames", options.frames, "quit after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--fixed-dt", options.fixedDt, "seconds every frame counts, for deterministic runs")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--headless", options.headless, "run without a window");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  std::signal(SIGINT, HandleQuitSignal);
  std::signal(SIGTERM, HandleQuitSignal);

  const auto folder = ChooseDataFolder(options);
  if (!folder) {
    fmt::print(stderr, "bastivor: no folder for the save file; pass --data-dir DIR\n");
    return 1;
  }
  if (!engine::Storage::SetDataFolder(*folder)) return 1;

  engine::LogOutputOptions logOptions;
  logOptions.file = engine::Storage::PathFor("bastivor.log");
  engine::Log::AddSink(engine::MakeSpdlogSink(logOptions));
  engine::Analytics::SetService(
      std::make_shared<engine::FileAnalyticsService>(engine::Storage::PathFor("analytics.jsonl")));

  const fs::path contentDir = ChooseContentFolder(options.contentDir);
  ContentResult content = LoadContent(contentDir);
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

  engine::Random::InitState(static_cast<std::int32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));

  // The window arrives with the renderer; until then every run is headless.
  const double dt = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0;
  const std::int64_t frames = options.frames > 0 ? options.frames : 300;

  InstallPlatformServices(*content.config);
  GameSession session(content.config);
  session.Start();
  std::int64_t frame = 0;
  while (frame < frames && !engine::Application::QuitRequested()) {
    session.Step(dt);
    ++frame;
  }
  session.Quit();

  const PlayerProfile* profile = GameMain::PlayerProfile;
  fmt::print("Bastivor ran {} frames ({:.1f} s of game time) headless: stage {}, gold {}. Saved to {}.\n", frame,
             engine::Time::time(), profile->currentLevel, CalcUtils::FormatNumber(profile->Gold.Amount(), true),
             engine::Storage::PathFor(PlayerProfile::SAVE_NAME).string());
  fmt::print("The game window comes with the renderer; this build plays headless only.\n");
  engine::Ads::SetService(nullptr);
  engine::Notifications::SetService(nullptr);
  engine::Log::ClearSinks();
  return 0;
}

}  // namespace bastivor::app
