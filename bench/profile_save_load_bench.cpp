// Save-file scenarios: a full profile (every tower node taken, a long upgrade history) turned into its
// document and back, the whole save and load through the data folder with backups rotating, and the
// main thread's share of a save handed to the threaded writer. The data folder is in the temporary
// folder ($TMPDIR); the figures are a disk's only where that is on one (the label says when not).
#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/content/content_loader.h"
#include "app/session/game_session.h"
#include "app/sim/simulation.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/ad_service.h"
#include "engine/services/scripted_ad_service.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/backup_rotation.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The save and load log lines carry the whole document; a terminal would dominate the figures.
class NullSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

bastivor::PlayerProfile FullProfile() {
  bastivor::PlayerProfile p;
  p.SetLoginTime();
  p.Gold.AddCurrency(1.2345678901234e57);
  p.Premium.AddCurrency(987);
  p.Prestige.AddCurrency(1234567);
  p.currentLevel = 4321;
  p.maximumLevel = 4400;
  p.bestGPS = 3.3e55;
  p.boostTimeRemaining = 7200.5f;
  for (int i = 0; i < 40; ++i) p.TowerProfiles.push_back({i, "tower-" + std::to_string(i % 6), 100 + i * 37});
  for (int i = 0; i < 300; ++i)
    p.CompletedUpgradeIDs.push_back("TowerDamage_Type" + std::to_string(i % 6) + "_" + std::to_string(i));
  p.tutorialSteps = {"DragTower", "DefeatMonsters", "UpgradeTowers", "Rating"};
  return p;
}

void WriteFullProfileDocument(benchmark::State& state) {
  const bastivor::PlayerProfile full = FullProfile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = bastivor::SaveDocument::Write(full);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["document bytes"] = static_cast<double>(bytes);
}

void ReadFullProfileDocument(benchmark::State& state) {
  const std::string text = bastivor::SaveDocument::Write(FullProfile());
  for (auto _ : state) {
    bastivor::PlayerProfile back;
    if (!bastivor::SaveDocument::Read(text, back).readable) state.SkipWithError("document did not read back");
    benchmark::DoNotOptimize(back);
  }
}

// A data folder of its own, with the clock in hand and the log lines (the whole document) dropped.
class BenchFolder {
 public:
  BenchFolder() : sink_(std::make_shared<NullSink>()) {
    std::random_device rd;
    folder_ = fs::temp_directory_path() / ("bastivor-bench-" + std::to_string(rd()));
    engine::Storage::SetDataFolder(folder_);
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
    engine::Log::AddSink(sink_);
  }
  const fs::path& path() const { return folder_; }
  // Empty on a disk; says so when the folder is in memory, where a flush costs nothing.
  std::string Label() const {
    constexpr long kTmpfsMagic = 0x01021994;
    struct statfs info {};
    if (::statfs(folder_.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic) {
      return "data folder in memory (tmpfs)";
    }
    return "";
  }
  ~BenchFolder() {
    engine::Log::RemoveSink(sink_);
    engine::WallClock::UseSystem();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path folder_;
  std::shared_ptr<NullSink> sink_;
};

// Seconds of play between saves as the argument: at 5 nothing is due, at 60 the 1m backup is, every save.
void SaveFullProfileOnDisk(benchmark::State& state) {
  BenchFolder folder;
  state.SetLabel(folder.Label());
  bastivor::PlayerProfile profile = FullProfile();
  bastivor::BackupRotation backups;
  for (auto _ : state) {
    engine::WallClock::Advance(state.range(0) * 1s);
    if (!bastivor::PlayerProfile::SaveProfile(profile, backups)) state.SkipWithError("save failed");
  }
}

// What the main thread pays for a save: the stamp, the document built and handed to the threaded
// writer, and the outcomes taken in; the write, fsync, rename and backups run on the writer. With 0
// the writer is idle before each save, as with the game's minute between autosaves (the wait is not
// timed); with 1 saves follow each other at once, as in the simulator, and most replace a waiting one.
void RequestSaveOnMainThread(benchmark::State& state) {
  BenchFolder folder;
  state.SetLabel(folder.Label());
  bastivor::PlayerProfile profile = FullProfile();
  bastivor::BackupRotation backups;
  auto writer = bastivor::SaveWriter::Create(bastivor::SaveWriter::Kind::Threaded);
  const bool backToBack = state.range(0) != 0;
  std::uint64_t id = 0;
  std::uint64_t landed = 0;
  for (auto _ : state) {
    engine::WallClock::Advance(60s);
    auto job = bastivor::PlayerProfile::PrepareSave(profile, backups);
    if (!job) {
      state.SkipWithError("save refused");
      break;
    }
    job->id = ++id;
    writer->Submit(std::move(*job));
    for (const auto& done : writer->TakeCompletions()) {
      if (!done.saved) state.SkipWithError("save failed");
      ++landed;
    }
    if (!backToBack) {
      state.PauseTiming();
      writer->WaitIdle();
      state.ResumeTiming();
    }
  }
  writer->WaitIdle();
  landed += writer->TakeCompletions().size();
  state.counters["saves written per request"] = id ? static_cast<double>(landed) / static_cast<double>(id) : 0;
}

// The same through the game itself, on the profile ten game hours of the simulator leave (a full
// battlefield of levelled towers, research, several prestiges): GameMain::Save, which also copies the
// controllers' state into the profile. The writer is idle before each save, as between autosaves.
void RequestGameSaveOnMainThread(benchmark::State& state) {
  BenchFolder folder;
  state.SetLabel(folder.Label());
  bastivor::app::SimOptions options;
  options.seconds = 36000;
  options.dataDir = folder.path();
  std::string error;
  if (!bastivor::app::Simulation::Run(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bastivor::app::ContentResult content = bastivor::app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  if (!content.config) {
    state.SkipWithError("the game's content does not load");
    return;
  }
  engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-01-01T10:00:00Z"));
  engine::Ads::SetService(std::make_shared<engine::ScriptedAdService>());
  engine::Time::Reset();
  engine::Timers::CancelAll();
  {
    bastivor::app::GameSession session(content.config);
    session.Start();
    bastivor::GameMain& game = session.Main();
    game.WaitForSaves();
    for (auto _ : state) {
      engine::WallClock::Advance(60s);
      if (!game.Save()) state.SkipWithError("save refused");
      state.PauseTiming();
      game.WaitForSaves();
      state.ResumeTiming();
    }
    if (game.LastSaveFailure()) state.SkipWithError("save failed");
    state.counters["towers"] = static_cast<double>(bastivor::BuildManager::AllTowers.size());
    state.counters["research ids"] = static_cast<double>(bastivor::GameMain::PlayerProfile->CompletedUpgradeIDs.size());
    state.counters["document bytes"] =
        static_cast<double>(engine::Storage::ReadAllText(engine::Storage::PathFor("gamesave.json"))->size());
  }
  engine::Ads::SetService(nullptr);
  engine::Timers::CancelAll();
}

void LoadFullProfileFromDisk(benchmark::State& state) {
  BenchFolder folder;
  bastivor::PlayerProfile profile = FullProfile();
  bastivor::BackupRotation backups;
  bastivor::PlayerProfile::SaveProfile(profile, backups);
  for (auto _ : state) {
    auto loaded = bastivor::PlayerProfile::LoadProfile();
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
}

}  // namespace

BENCHMARK(WriteFullProfileDocument)->Name("full profile: document written")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFullProfileDocument)->Name("full profile: document read")->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFullProfileOnDisk)
    ->Name("full profile: saved on disk, seconds between saves")
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestSaveOnMainThread)
    ->Name("full profile: save request on the main thread (1: back to back)")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestGameSaveOnMainThread)
    ->Name("late game: save request on the main thread")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadFullProfileFromDisk)->Name("full profile: loaded from disk")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
