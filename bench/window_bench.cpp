// The game window's budgets, each run in a child process so that its memory is its own: an empty SDL
// window (the floor any game pays), and the game itself from launch to its first frame and through ten
// seconds of a battle. Needs a display: run it under Xvfb (xvfb-run -a bench_window_bench). The game
// is the `bastivor` beside this program; SDL_RENDER_DRIVER picks another renderer than the game's own
// choice. Counters: first_frame_ms (launch to the first frame shown), peak_rss_mb (the child's
// largest resident memory), draw_ms (the game's own drawing cost per frame, from its log), and for the
// last frame drawn, which a shared machine's noise does not touch: triangles, pixels_filled and
// pixels_blended (what the software rasteriser pays for).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/renderer_choice.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
  bool ok = false;
  double peakRssMb = 0.0;
};

ChildRun Wait(pid_t pid) {
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void EmptyWindow(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  double firstFrameMs = 0.0, rss = 0.0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      // The same window and renderer choice as the game, one cleared frame, nothing else.
      if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
      SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
      SDL_Renderer* renderer = window ? engine::sdl::RendererChoice::Create(window, true) : nullptr;
      if (!renderer) _exit(1);
      SDL_SetRenderDrawColor(renderer, 40, 90, 40, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      _exit(0);
    }
    const ChildRun run = Wait(pid);
    if (!run.ok) {
      state.SkipWithError("the empty window did not open");
      return;
    }
    firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    rss = run.peakRssMb;
  }
  state.counters["first_frame_ms"] = firstFrameMs;
  state.counters["peak_rss_mb"] = rss;
}

fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "bastivor"; }

// The number after `key` on the last log line holding it; negative when there is none.
double LastNumberAfter(const std::string& log, const std::string& key) {
  const std::size_t at = log.rfind(key);
  if (at == std::string::npos) return -1.0;
  return std::atof(log.c_str() + at + key.size());
}

// A battle under way without a dialog over it: four towers of four kinds on stage 12, the first
// hints done, the last login ahead of any clock so that no absence is paid or welcomed back.
constexpr const char* kBattleSave = R"({
  "DataVersion": 2,
  "lastLoginTime": "2100-01-01T00:00:00Z",
  "creationTime": "2025-12-01T00:00:00Z",
  "Gold": { "amount": 20000.0, "totalGained": 60000.0 },
  "Premium": { "amount": 10.0, "totalGained": 10.0 },
  "Prestige": { "amount": 0.0, "totalGained": 0.0 },
  "currentLevel": 12,
  "maximumLevel": 12,
  "currentWorld": 1,
  "bestGPS": 150.0,
  "bestGPSstage": 11,
  "currentMap": 0,
  "musicEnabled": false,
  "sfxEnabled": true,
  "sellEnabled": false,
  "maxRewardedLevel": 0,
  "boostTimeRemaining": 0.0,
  "CompletedUpgradeIDs": [],
  "TowerProfiles": [
    { "buildNodeIndex": 0, "towerTemplateUniqueID": "archer", "level": 12 },
    { "buildNodeIndex": 3, "towerTemplateUniqueID": "mortar", "level": 8 },
    { "buildNodeIndex": 6, "towerTemplateUniqueID": "frost", "level": 6 },
    { "buildNodeIndex": 9, "towerTemplateUniqueID": "repeater", "level": 6 }
  ],
  "tutorialSteps": [ "DragTower", "DefeatMonsters", "UpgradeTowers" ]
}
)";

// The game for state.range(0) frames: with a fresh profile, or with kBattleSave when state.range(1) is 1.
void Game(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  const fs::path program = GameProgram();
  if (!fs::exists(program)) {
    state.SkipWithError("no bastivor program beside this benchmark");
    return;
  }
  const std::string frames = std::to_string(state.range(0));
  double firstFrameMs = 0.0, rss = 0.0, drawMs = 0.0, triangles = -1.0, filled = -1.0, blended = -1.0;
  for (auto _ : state) {
    const fs::path folder = fs::temp_directory_path() / ("bastivor-window-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (state.range(1) == 1) std::ofstream(folder / "gamesave.json") << kBattleSave;
    std::vector<std::string> args{program.string(),         "--data-dir", folder.string(), "--content",
                                  BASTIVOR_SOURCE_DATA_DIR, "--frames",   frames};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const ChildRun run = spawned == 0 ? Wait(pid) : ChildRun{};
    std::ifstream in(folder / "bastivor.log");
    std::stringstream log;
    log << in.rdbuf();
    fs::remove_all(folder);
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    firstFrameMs = LastNumberAfter(log.str(), "First frame shown ");
    const std::size_t drawing = log.str().rfind("Drawing: ");
    drawMs = drawing == std::string::npos ? -1.0 : LastNumberAfter(log.str().substr(drawing), " s, ");
    if (drawing != std::string::npos) {
      const std::string line = log.str().substr(drawing, log.str().find('\n', drawing) - drawing);
      triangles = LastNumberAfter(line, "last frame ");
      filled = LastNumberAfter(line, "label uploads, ");
      blended = LastNumberAfter(line, "pixels filled, ");
    }
    rss = run.peakRssMb;
  }
  state.counters["first_frame_ms"] = firstFrameMs;
  state.counters["peak_rss_mb"] = rss;
  if (drawMs >= 0.0) state.counters["draw_ms"] = drawMs;
  if (triangles >= 0.0) state.counters["triangles"] = triangles;
  if (filled >= 0.0) state.counters["pixels_filled"] = filled;
  if (blended >= 0.0) state.counters["pixels_blended"] = blended;
}

}  // namespace

BENCHMARK(EmptyWindow)->Name("empty SDL window: open and show one frame")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Game)->Name("game: launch to the first frame")->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
// Ten seconds at 60 frames a second: the game logs its drawing cost once ten seconds have passed.
BENCHMARK(Game)
    ->Name("game: a battle on stage 12 for ten seconds")
    ->Args({660, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
