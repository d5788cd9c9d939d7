// Battle scenarios: what one frame step of a crowded battlefield costs, and what the first stage with
// six towers costs in wall time against the game time it covers. Each iteration sees the same battle:
// the crowd stays whole, and the stage is replayed rather than advanced.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "app/sim/simulation.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/wall_clock.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"

namespace {

using namespace bastivor;

class NullSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// A headless game in a throw-away data folder, with the log silenced.
class BenchGame {
 public:
  explicit BenchGame(std::shared_ptr<const GameConfigTemplate> config) {
    std::random_device rd;
    // In memory where the system offers it, as the simulator's: a save's flush costs nothing there.
    folder_ = app::Simulation::ScratchBase() / ("bastivor-bench-" + std::to_string(rd()));
    engine::Log::AddSink(sink_);
    engine::Storage::SetDataFolder(folder_);
    engine::WallClock::SetManual(engine::WallClock::TimePoint{});
    engine::Time::Reset();
    engine::Timers::CancelAll();
    game_ = std::make_unique<GameMain>(std::move(config));
    game_->Create();
    stepper_ = std::make_unique<app::FrameStepper>(*game_);
  }
  ~BenchGame() {
    stepper_.reset();
    game_.reset();
    engine::Timers::CancelAll();
    engine::Log::RemoveSink(sink_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void Place(const TowerTemplatePtr& type, const glm::vec3& at) {
    GameMain::BuildManager->OnDragOutTower(type);
    GameMain::BuildManager->DragTower(GroundRay{{at.x, 10, at.z}, {0, -1, 0}}, 10);
    GameMain::BuildManager->OnReleaseTower();
  }
  // One frame of 1/60 s as every runner steps it.
  void Frame() { stepper_->Step(1.0 / 60); }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<NullSink> sink_ = std::make_shared<NullSink>();
  std::unique_ptr<GameMain> game_;
  std::unique_ptr<app::FrameStepper> stepper_;
};

// A 100-unit straight path with 50 nodes beside it; enemies that barely move and never die, so every
// frame looks alike: towers keep targets, fire and hit. The crowd stands on the first 80 units: at
// 0.001 units a second the leader needs 20,000 game seconds (1.2 million frames) to escape, and an
// escape would end the stage and empty the field.
std::shared_ptr<GameConfigTemplate> CrowdConfig() {
  auto tower = std::make_shared<TowerTemplate>();
  tower->UniqueID = "arrow";
  tower->AdditionalCosts = {100};
  tower->TrackTarget = true;
  tower->ProjectileSpeed = 8;
  tower->SplashRadius = 0.5f;
  auto enemy = std::make_shared<EnemyTemplate>();
  enemy->name = "wall";
  enemy->baseHealth = 1e30f;
  enemy->baseSpeed = 0.001f;
  auto map = std::make_shared<MapTemplate>();
  map->Waypoints = {{-50, 0, 0}, {50, 0, 0}};
  for (int i = 0; i < 50; ++i) map->BuildNodesParent.push_back({-49.f + 2.f * static_cast<float>(i), 0, 2});
  auto config = std::make_shared<GameConfigTemplate>();
  config->startingGold = 1e12;
  config->towerTemplates = {tower};
  config->enemyTemplates = {{enemy, 0}};
  config->mapTemplates = {map};
  return config;
}

void FrameStep(benchmark::State& state) {
  const auto enemies = static_cast<int>(state.range(0));
  auto config = CrowdConfig();
  BenchGame game(config);
  for (const glm::vec3& node : config->mapTemplates[0]->BuildNodesParent) game.Place(config->towerTemplates[0], node);
  SpawnManager& spawner = *GameMain::SpawnManager;
  spawner.isActive = false;  // the crowd is made here, not by the wave
  for (int i = 0; i < enemies; ++i) {
    spawner.SpawnEnemy(config->enemyTemplates[0].EnemyTemplate);
    spawner.activeEnemies().back()->MoveDistance(80.f * static_cast<float>(i) / static_cast<float>(enemies));
  }
  // Let the towers lock on and the shots reach their steady number.
  for (int i = 0; i < 120; ++i) game.Frame();
  for (auto _ : state) game.Frame();
  if (spawner.activeEnemies().size() != static_cast<std::size_t>(enemies)) {
    state.SkipWithError("the crowd did not stay whole: an enemy escaped or died");
    return;
  }
  // The towers locked on together and fire together, so the shots in flight are counted over one
  // more second, not at one moment.
  std::size_t shots = 0;
  for (int i = 0; i < 60; ++i) {
    game.Frame();
    for (const auto& t : BuildManager::AllTowers) shots += t->myProjectiles().size();
  }
  int targets = 0;
  for (const auto& t : BuildManager::AllTowers) targets += t->currentTarget() ? 1 : 0;
  state.counters["enemies"] = static_cast<double>(spawner.activeEnemies().size());
  state.counters["towers with a target"] = targets;
  state.counters["shots in flight"] = static_cast<double>(shots) / 60;
}

// The game's own content when it loads, a battle one tower type can win otherwise.
std::shared_ptr<const GameConfigTemplate> OrdinaryConfig() {
  app::ContentResult content = app::LoadContent(app::DefaultContentFolder());
  if (content.status == app::ContentStatus::Loaded) return content.config;
  auto config = CrowdConfig();
  auto enemy = std::make_shared<EnemyTemplate>();
  enemy->name = "grunt";
  enemy->baseHealth = 60;
  enemy->minAmount = 4;
  enemy->maxAmount = 7;
  enemy->spawnDelay = 0.6f;
  config->enemyTemplates = {{enemy, 0}};
  config->spawnerDelayBeweenWaves = 2;
  return config;
}

// The first stage of the game's content with six towers on the first nodes, frames of 1/60 s until the
// stage ends; a won stage is played again, not the next one, so every iteration is the same battle.
void FirstStage(benchmark::State& state) {
  auto config = OrdinaryConfig();
  BenchGame game(config);
  SpawnManager::autoAdvance = false;
  GameMain::PlayerProfile->Gold.AddCurrency(1e9);
  const auto& nodes = config->mapTemplates[0]->BuildNodesParent;
  for (std::size_t i = 0; i < nodes.size() && i < 6; ++i)
    game.Place(config->towerTemplates[i % config->towerTemplates.size()], nodes[i]);
  int stagesEnded = 0;
  auto sub = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t, bool) { ++stagesEnded; });
  double kills = 0;
  double escapes = 0;
  auto killed = SpawnManager::OnEnemyKilled.Subscribe([&](Enemy&) { ++kills; });
  auto escaped = SpawnManager::OnEnemyEscaped.Subscribe([&](Enemy&) { ++escapes; });
  double gameSeconds = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const int target = stagesEnded + 1;
    while (stagesEnded < target && frames < 100000000) {
      game.Frame();
      gameSeconds += 1.0 / 60;
      ++frames;
    }
  }
  state.counters["game s per stage"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["game s per wall s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["kills per stage"] = kills / static_cast<double>(state.iterations());
  state.counters["escapes per stage"] = escapes / static_cast<double>(state.iterations());
  state.counters["stage"] = static_cast<double>(GameMain::SpawnManager->currentLevel);
  SpawnManager::autoAdvance = true;
}

}  // namespace

BENCHMARK(FrameStep)->Name("frame step, 1,000 enemies and 50 towers")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameStep)->Name("frame step, 10,000 enemies and 50 towers")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstStage)->Name("first stage, six towers")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
