/*
 * Plays the game without a window: the options are checked, the data folder and content chosen,
 * the services and a manual clock installed, and frames stepped until the asked game time is used
 * up. Storage, clock, timers, services and events are shared by the whole process, so two runs
 * must not overlap. Objects in Run are declared so that they come down in the right order: the
 * session before the counters, the services before the temporary folder. Failures come back as an
 * empty result with a text in `error`.
 */
#include "app/sim/simulation.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "app/sim/auto_player.h"
#include "app/sim/progress_stretch.h"
#include "app/sim/run_plot.h"
#include "app/sim/sim_stats.h"
#include "app/sim/stage_timeline.h"
#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/notification_service.h"
#include "engine/services/recording_notification_service.h"
#include "engine/services/scripted_ad_service.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/rewards/reward_controller.h"

namespace bastivor::app {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::system_clock;

// The cast cuts toward zero to a whole tick of the system clock, so less than one tick is lost.
Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A temporary data folder that goes with everything in it when the run ends.
class ScratchFolder {
 public:
  // Only picks a name and creates nothing. The digits come from the random device and not from the
  // run's seed, so two runs with the same seed get different folders.
  ScratchFolder() {
    std::random_device rd;
    path_ = Simulation::ScratchBase() / fmt::format("bastivor-sim-{:08x}{:08x}", rd(), rd());
  }
  ~ScratchFolder() {
    // The error_code form keeps remove_all from throwing a filesystem error out of a destructor. A
    // folder that was never created is no error to it.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The engine-wide services of a run, installed for its length and taken away after it.
class RunServices {
 public:
  // Needs the data folder to be set already, as the log and analytics paths are looked up here.
  RunServices() {
    engine::LogOutputOptions log;
    log.toStderr = false;  // the console would slow the run and muddle its JSON
    log.file = engine::Storage::PathFor("bastivor.log");
    logSink_ = engine::MakeSpdlogSink(log);
    engine::Log::AddSink(logSink_);
    engine::Analytics::SetService(
        std::make_shared<engine::FileAnalyticsService>(engine::Storage::PathFor("analytics.jsonl")));
    // Every video finishes at once; notifications are only remembered.
    engine::Ads::SetService(std::make_shared<engine::ScriptedAdService>());
    engine::Notifications::SetService(std::make_shared<engine::RecordingNotificationService>());
  }
  // Undoes the constructor and the run's manual clock, so nothing of this run reaches later code
  // in the process. It runs before the temporary folder is deleted, since the log and analytics
  // files lie in it.
  ~RunServices() {
    engine::Ads::SetService(nullptr);
    engine::Notifications::SetService(nullptr);
    engine::Analytics::SetService(nullptr);
    engine::Log::RemoveSink(logSink_);
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

 private:
  std::shared_ptr<engine::LogSink> logSink_;
};

// Both ends belong to the span: the latest stamp itself still passes.
bool WithinClockRange(Clock::time_point t) {
  return t >= *engine::ParseUtcStamp(Simulation::kEarliestClock) &&
         t <= *engine::ParseUtcStamp(Simulation::kLatestClock);
}

// Where the clock starts: the given stamp, or right where the saved game left off, or a fixed day.
Clock::time_point StartTime(const SimOptions& options) {
  // CheckOptions has refused a stamp that does not parse, so there is a value here.
  if (options.start) return *engine::ParseUtcStamp(*options.start);
  // With no save, or one without a readable last login, control falls through to the default day.
  if (auto text = engine::Storage::ReadAllText(engine::Storage::PathFor(PlayerProfile::SAVE_NAME))) {
    const auto doc = engine::ParseJsonLimited<nlohmann::json>(*text).value;
    if (doc.is_object() && doc.contains("lastLoginTime") && doc["lastLoginTime"].is_string()) {
      const auto stamp = engine::ParseUtcStamp(doc["lastLoginTime"].get<std::string>());
      if (stamp && WithinClockRange(*stamp)) return *stamp;
      // The game itself counts such a stamp as no time passed; carry on from the usual day.
      if (stamp)
        engine::Log::Warning("The save's last login {0} is outside the simulator's clock; starting at {1}",
                             engine::FormatIsoUtc(*stamp), Simulation::kDefaultStart);
    }
  }
  return *engine::ParseUtcStamp(Simulation::kDefaultStart);
}

// The UTC clock at the end of the run must stay where time stamps and the game's own schedules work.
std::optional<std::string> CheckClockSpan(Clock::time_point start, const SimOptions& options) {
  // The sum is made in seconds as doubles, because a huge option could overflow the clock's own
  // duration type. A run of 3600 s with absences of 7200 s ends 10800 s after the start. Absences
  // set later than the run's end are counted too.
  double away = 0;
  for (const Absence& absence : options.away) away += absence.seconds;
  const double end = static_cast<double>(engine::UnixSeconds(start)) + options.seconds + away;
  if (end <= static_cast<double>(engine::UnixSeconds(*engine::ParseUtcStamp(Simulation::kLatestClock)))) {
    return std::nullopt;
  }
  return fmt::format("{} game seconds and {} seconds away from {} would take the clock past {}", options.seconds, away,
                     engine::FormatIsoUtc(start), Simulation::kLatestClock);
}

// Call this while the session lives: the profile and the spawn manager are dereferenced without a
// null check. The seed, frame count and wall time are filled in by Run.
void FillSummary(SimSummary& summary, const SimStats& stats, const AutoPlayer& player) {
  const PlayerProfile& profile = *GameMain::PlayerProfile;
  const SpawnManager& spawn = *GameMain::SpawnManager;
  summary.gameSeconds = engine::Time::timeAsDouble();
  summary.stage = spawn.currentLevel;
  summary.highestStage = spawn.maximumLevel;
  summary.gold = profile.Gold.Amount();
  summary.goldEarned = player.goldEarnedInPastWorlds + profile.Gold.TotalGained();
  summary.kills = stats.kills;
  summary.escapes = stats.escapes;
  summary.stagesWon = stats.stagesWon;
  summary.stagesFailed = stats.stagesFailed;
  // The counter starts at 0 in every run, while the profile and the spawn manager may hold a
  // higher rate, so the highest of the three is reported.
  summary.bestGps = std::max({stats.bestGps, spawn.bestGPS, profile.bestGPS});
  summary.towers = static_cast<std::int32_t>(BuildManager::AllTowers.size());
  for (const auto& tower : BuildManager::AllTowers) summary.towerLevels += tower->Level();
  summary.levelsBought = player.levelsBought;
  summary.prestiges = player.prestiges;
  summary.prestigePoints = profile.Prestige.Amount();
  summary.world = profile.currentWorld;
  summary.researchBought = player.researchBought;
  summary.boostLeft = GameMain::RewardController ? GameMain::RewardController->boostTimeRemaining : 0;
  summary.goldBonuses = player.goldBonuses;
  summary.lifetime = profile.lifetimeStats;
  summary.lifetimeGoldEarned = profile.lifetimeStats.GoldEarned(profile.Gold.TotalGained(), profile.Gold.maxValue());
  summary.firstPlay = profile.creationTime;
  if (!stats.prestigeSeconds.empty()) summary.firstPrestigeSeconds = stats.prestigeSeconds.front();
  summary.longestStallSeconds =
      ProgressStretch::Longest(stats.timeline, stats.prestigeSeconds, summary.gameSeconds).seconds;
  // Wins of stages 9, 10, 11 and 15 give entries for 10 and 15, each with the time of its row.
  // `next` never goes back, so replaying low stages after a prestige adds no second entry.
  std::int64_t next = 10;
  for (const StageRow& row : stats.timeline) {
    if (row.success && row.stage >= next) {
      summary.firstWins.emplace_back(next, row.gameSeconds);
      next += 5;
    }
  }
}

}  // namespace

fs::path Simulation::ScratchBase() {
  // The saves are written beside the battle, on the writer's thread, but a folder thrown away at the
  // end has no reason to reach a disk at all: memory where the system offers it.
  std::error_code ec;
  // An unset or empty variable, or one that names no folder, is passed over. The error_code form
  // makes a failed lookup count as no folder instead of throwing.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && fs::is_directory(runtime, ec)) {
    return runtime;
  }
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

std::optional<std::string> Simulation::CheckOptions(const SimOptions& options) {
  // The comparison is negated so that NaN, which fails every comparison, is refused as well.
  // Infinity passes it and is caught by isfinite.
  if (!(options.seconds > 0) || !std::isfinite(options.seconds)) {
    return fmt::format("--seconds must be a positive number of game seconds, not {}", options.seconds);
  }
  if (!(options.dt >= kShortestFrame) || options.dt > engine::Time::maximumDeltaTime()) {
    return fmt::format("--dt must be from {} to {:.4f} s (the longest frame the clock takes), not {}", kShortestFrame,
                       engine::Time::maximumDeltaTime(), options.dt);
  }
  // 3600 s at 1/60 s are 216000 frames. At the shortest step of 0.001 s the limit allows 1000000
  // game seconds. It also keeps the later rounding to a whole number in range.
  if (options.seconds / options.dt > kMostFrames) {
    return fmt::format("--seconds {} at --dt {} would be more than the {:.0f} frames a run may take", options.seconds,
                       options.dt, kMostFrames);
  }
  // Infinity is accepted here, being the default; NaN is not.
  if (!(options.idleAfter >= 0)) {
    return fmt::format("--idle-after must be zero or more game seconds, not {}", options.idleAfter);
  }
  for (const Absence& absence : options.away) {
    if (!(absence.seconds >= 0) || !(absence.at >= 0) || !std::isfinite(absence.seconds) ||
        !std::isfinite(absence.at)) {
      return fmt::format("--away {}@{}: both numbers must be zero or more", absence.seconds, absence.at);
    }
  }
  // Without --start the clock starts at the default day or later (a save's last login, checked by the run).
  const auto start = engine::ParseUtcStamp(options.start.value_or(kDefaultStart));
  // The default stamp parses, so a failure means that --start was given and may be dereferenced in
  // the message.
  if (!start) {
    return fmt::format("--start {}: not a UTC time stamp such as {}", *options.start, Simulation::kDefaultStart);
  }
  if (!WithinClockRange(*start)) {
    return fmt::format("--start {}: must be from {} to {}", *options.start, kEarliestClock, kLatestClock);
  }
  if (auto problem = CheckClockSpan(*start, options)) {
    if (!options.start) return "--away: " + *problem;
    return fmt::format("--start {}{}: {}", *options.start, options.away.empty() ? "" : " with --away", *problem);
  }
  return std::nullopt;
}

std::optional<SimSummary> Simulation::Run(const SimOptions& options, std::string& error) {
  if (auto problem = CheckOptions(options)) {
    error = *problem;
    return std::nullopt;
  }
  // Stays empty when a data folder was given, so that folder is never deleted.
  std::optional<ScratchFolder> scratch;
  if (options.dataDir.empty()) scratch.emplace();
  const fs::path folder = scratch ? scratch->path() : options.dataDir;
  // Comes before the services and the search for a save, which both ask Storage for paths.
  if (!engine::Storage::SetDataFolder(folder)) {
    error = fmt::format("cannot use {} as the data folder", folder.string());
    return std::nullopt;
  }
  const fs::path contentDir = ChooseContentFolder(options.contentDir.string());
  ContentResult content = LoadContent(contentDir);
  if (!content.config) {
    error = content.problems.empty()
                ? fmt::format("no game content at {}", contentDir.string())
                : fmt::format("the content in {} has {} problem(s), the first: {}", contentDir.string(),
                              content.problems.size(), content.problems.front().ToString());
    return std::nullopt;
  }

  // A timeline that cannot be written is found out now, not after the whole run.
  if (!options.timeline.empty() && !StageTimeline::WriteCsv(options.timeline, {}, error)) return std::nullopt;
  if (!options.plot.empty() && !RunPlot::WriteSvg(options.plot, {}, {}, options.seconds, error)) return std::nullopt;

  RunServices services;
  // Game time and timers left by earlier code in the process would shift this run.
  engine::Time::Reset();
  engine::Timers::CancelAll();
  const Clock::time_point start = StartTime(options);
  // Checked a second time because the start may now come from the save, which CheckOptions does
  // not read. A --start stamp has passed the same sum already, so the message can name the last
  // login.
  if (auto problem = CheckClockSpan(start, options)) {
    error = "the saved game's last login: " + *problem;
    return std::nullopt;
  }
  double awaySeconds = 0;
  // Each call works from the fixed start instead of adding to the last value, so rounding does not
  // build up. At 120 game seconds after 3600 s away the clock reads start plus 3720 s.
  const auto setClock = [&](double gameSeconds) {
    engine::WallClock::SetManual(start + Seconds(gameSeconds + awaySeconds));
  };
  setClock(0);
  // Seeded before the session is made, so random draws during start-up repeat too.
  engine::Random::InitState(options.seed);

  SimSummary summary;
  summary.seed = options.seed;
  {
    // Made before the session so that events raised by its start are counted.
    SimStats stats;
    GameSession session(content.config);
    session.Start();
    // Start-up saves once: a folder it cannot save in is found out now, not after the whole run.
    session.Main().WaitForSaves();
    if (const auto& failure = session.Main().LastSaveFailure()) {
      error = fmt::format("cannot save in the data folder {}: {}", folder.string(), *failure);
      return std::nullopt;
    }
    AutoPlayerOptions playerOptions;
    // A negative seed wraps around: -1 becomes 4294967295.
    playerOptions.seed = static_cast<std::uint32_t>(options.seed);
    playerOptions.idleAfter = options.idleAfter;
    playerOptions.research = options.research;
    playerOptions.prestige = options.prestige;
    playerOptions.goldBonus = options.goldBonus;
    AutoPlayer player(playerOptions);
    // No views, interface, sound or window: the battle, its timers and services, and the player.
    FrameStepper stepper(session.Main(), [&player] { player.Update(); });

    // Rounded, since the quotient can land just beside a whole number and cutting it off could
    // lose a frame. 10 s at 1/60 s give 600 frames; less than half a step gives none.
    const auto frames = static_cast<std::int64_t>(std::llround(options.seconds / options.dt));
    std::size_t nextAbsence = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
      const double now = engine::Time::timeAsDouble();
      // A loop, because several absences can fall due at one frame. The list is taken in its own
      // order: an entry set for 50 s behind one set for 100 s waits until 100 s.
      while (nextAbsence < options.away.size() && options.away[nextAbsence].at <= now) {
        // Leaving saves and schedules reminders; coming back pays the absence.
        engine::Application::OnFocusChanged.Raise(false);
        // The clock jumps between losing and regaining focus, while game time stands still: `now`
        // is the same, only the time away has grown.
        awaySeconds += options.away[nextAbsence++].seconds;
        setClock(now);
        engine::Application::OnFocusChanged.Raise(true);
      }
      // The clock is moved to the end of the frame before the step, so code inside the step reads
      // the UTC time that belongs to the frame's end.
      setClock(now + options.dt);
      stepper.Step(options.dt);
    }
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.frames = frames;
    // Quit comes before the figures are read and before the failure check, so a failed closing
    // save is reported as an error instead of a summary.
    session.Quit();
    if (const auto& failure = session.Main().LastSaveFailure()) {
      error = fmt::format("the last save in {} failed: {}", folder.string(), *failure);
      return std::nullopt;
    }
    // Still inside the block, because the session and its profile are gone after it.
    FillSummary(summary, stats, player);
    // Replaces the header-only file written before the run with the full rows.
    if (!options.timeline.empty() && !StageTimeline::WriteCsv(options.timeline, stats.timeline, error)) {
      return std::nullopt;
    }
    if (!options.plot.empty() &&
        !RunPlot::WriteSvg(options.plot, stats.timeline, stats.prestigeSeconds, summary.gameSeconds, error)) {
      return std::nullopt;
    }
  }
  return summary;
}

}  // namespace bastivor::app
