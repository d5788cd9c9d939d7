// The simulator's speed: a stage of a game five minutes in, frame by frame with the auto-player looking
// in, and one whole game hour from a fresh profile as `bastivor-cli simulate` runs it (content load,
// save files, log and analytics included; the data folder in memory where the system has one). The
// goal is 100,000x real time: the hour's frames in 36 ms (the counter frame_loop_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "app/sim/auto_player.h"
#include "app/sim/simulation.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/wall_clock.h"
#include "engine/services/ad_service.h"
#include "engine/services/scripted_ad_service.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"

namespace {

using namespace bastivor;
using namespace bastivor::app;

constexpr double kDt = 1.0 / 60.0;

class NullSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// A game five minutes in (18 towers, research bought, stage 4 with seed 1's player) replays its stage:
// each iteration is one stage's worth of game time, 40 s, with the auto-player still buying.
void BM_StageFiveMinutesIn(benchmark::State& state) {
  ContentResult content = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  if (!content.config) {
    state.SkipWithError("the game's content does not load");
    return;
  }
  std::random_device rd;
  const auto folder = Simulation::ScratchBase() / ("bastivor-bench-" + std::to_string(rd()));
  auto sink = std::make_shared<NullSink>();
  engine::Log::AddSink(sink);
  engine::Storage::SetDataFolder(folder);
  engine::WallClock::SetManual(engine::WallClock::TimePoint{});
  engine::Ads::SetService(std::make_shared<engine::ScriptedAdService>());
  engine::Time::Reset();
  engine::Timers::CancelAll();
  {
    GameSession session(content.config);
    session.Start();
    AutoPlayerOptions options;
    options.prestige = false;
    AutoPlayer player(options);
    FrameStepper stepper(session.Main(), [&player] { player.Update(); });
    const auto play = [&](double seconds) {
      const auto frames = static_cast<int>(seconds / kDt);
      for (int i = 0; i < frames; ++i) stepper.Step(kDt);
    };
    play(300);
    // Stay on this stage, so every iteration measures the same kind of battle.
    SpawnManager::autoAdvance = false;
    std::int64_t frames = 0;
    for (auto _ : state) {
      play(40);
      frames += static_cast<std::int64_t>(40 / kDt);
    }
    state.counters["stage"] = static_cast<double>(GameMain::SpawnManager->currentLevel);
    state.counters["towers"] = static_cast<double>(BuildManager::AllTowers.size());
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(frames) * kDt, benchmark::Counter::kIsRate);
    SpawnManager::autoAdvance = true;
  }
  engine::Ads::SetService(nullptr);
  engine::Timers::CancelAll();
  engine::Log::RemoveSink(sink);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StageFiveMinutesIn)
    ->Name("a stage five minutes in, auto-player buying")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What `bastivor-cli simulate --seconds 3600` does between reading its arguments and printing.
void BM_OneGameHour(benchmark::State& state) {
  SimOptions options;
  options.contentDir = BASTIVOR_SOURCE_DATA_DIR;
  options.seconds = 3600;
  options.seed = 1;
  double stages = 0;
  double highest = 0;
  std::vector<double> frameLoops;
  for (auto _ : state) {
    std::string error;
    const auto summary = Simulation::Run(options, error);
    if (!summary) {
      state.SkipWithError(error.c_str());
      return;
    }
    stages = static_cast<double>(summary->stagesWon + summary->stagesFailed);
    highest = static_cast<double>(summary->highestStage);
    frameLoops.push_back(summary->wallSeconds);
  }
  state.counters["stages"] = stages;
  state.counters["highest_stage"] = highest;
  // The frames alone, without start-up (content, first save) and the last save; the median run.
  std::sort(frameLoops.begin(), frameLoops.end());
  if (!frameLoops.empty()) state.counters["frame_loop_ms"] = 1000 * frameLoops[frameLoops.size() / 2];
}
BENCHMARK(BM_OneGameHour)->Name("one game hour")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
