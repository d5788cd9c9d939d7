// What the battlefield views add to a frame: the same crowded battle stepped headless without views
// and with every tower, enemy and shot carrying its view (scene update, tweens, end of frame), and
// what turning that battlefield into draw data costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/wall_clock.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tweens.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/views/battle_scene.h"

namespace {

using namespace bastivor;

class NullSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// Loaded on the first call and shared afterwards, because the benchmark library may call a
// benchmark function several times to settle its iteration count. If the content yields no
// visuals, an empty set stands in, so BattleScene is not handed a null pointer.
std::shared_ptr<const VisualTemplateSet> ShippedTemplates() {
  static const auto templates = [] {
    app::ContentResult content = app::LoadContent(app::DefaultContentFolder());
    return content.visuals ? content.visuals : std::make_shared<const VisualTemplateSet>();
  }();
  return templates;
}

// 20 towers beside a 40-unit path and 200 enemies that barely move and never die, so every frame looks
// alike: towers keep their targets, fire, hit and pop health bars.
std::shared_ptr<GameConfigTemplate> CrowdConfig() {
  auto tower = std::make_shared<TowerTemplate>();
  tower->UniqueID = "archer";
  tower->AdditionalCosts = {100};
  tower->TrackTarget = true;
  tower->ProjectileSpeed = 8;
  tower->SplashRadius = 0;
  tower->TowerView = "tower_archer";
  tower->TowerProjectileView = "projectile_arrow";
  tower->ImpactParticles = "fx_arrow_hit";
  auto enemy = std::make_shared<EnemyTemplate>();
  enemy->name = "wall";
  enemy->enemyView = "enemy_goblin";
  enemy->baseHealth = 1e30f;
  enemy->baseSpeed = 0.001f;
  auto map = std::make_shared<MapTemplate>();
  map->visualTemplate = "map_meadow";
  // The path is 40 long, and ViewsBench spreads the crowd over that same 40: change the two
  // together.
  map->Waypoints = {{-20, 0, 0}, {20, 0, 0}};
  // Nodes stand at x = -19, -17 and so on up to 19.
  for (int i = 0; i < 20; ++i) map->BuildNodesParent.push_back({-19.f + 2.f * static_cast<float>(i), 0, 2});
  auto config = std::make_shared<GameConfigTemplate>();
  config->startingGold = 1e12;
  config->buildNode = "build_node";
  config->goldNumberUI = "ui_gold_number";
  config->deathParticles = "fx_gold_burst";
  config->towerTemplates = {tower};
  config->enemyTemplates = {{enemy, 0}};
  config->mapTemplates = {map};
  return config;
}

// The crowded battle in a throw-away data folder, with the views when asked.
class ViewsBench {
 public:
  // The process-wide state is set first, so nothing from an earlier benchmark carries over and
  // saves go to the scratch folder. The BattleScene is made before the game, so it is already
  // there when towers and enemies appear; without views battle_ stays null.
  explicit ViewsBench(bool withViews) {
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / ("bastivor-views-bench-" + std::to_string(rd()));
    engine::Log::AddSink(sink_);
    engine::Storage::SetDataFolder(folder_);
    engine::WallClock::SetManual(engine::WallClock::TimePoint{});
    engine::Time::Reset();
    engine::Timers::CancelAll();
    engine::Tweens::KillAll();
    if (withViews) battle_ = std::make_unique<BattleScene>(ShippedTemplates());
    auto config = CrowdConfig();
    game_ = std::make_unique<GameMain>(config);
    game_->Create();
    app::FrameStepper::Parts parts;
    // The stepper gets plain pointers to the game and the scene, so both must outlive it.
    parts.game = game_.get();
    if (battle_) parts.views = &battle_->scene();
    stepper_ = std::make_unique<app::FrameStepper>(std::move(parts));
    // Each tower is placed through the drag calls: take it out, aim it, let go. For the first node
    // the ray starts at (-19, 10, 2) and points straight down.
    for (const glm::vec3& at : config->mapTemplates[0]->BuildNodesParent) {
      GameMain::BuildManager->OnDragOutTower(config->towerTemplates[0]);
      GameMain::BuildManager->DragTower(GroundRay{{at.x, 10, at.z}, {0, -1, 0}}, 10);
      GameMain::BuildManager->OnReleaseTower();
    }
    SpawnManager& spawner = *GameMain::SpawnManager;
    spawner.isActive = false;  // the crowd is made here, not by the wave
    for (int i = 0; i < 200; ++i) {
      spawner.SpawnEnemy(config->enemyTemplates[0].EnemyTemplate);
      // The enemy just spawned is expected at the back of the list. Spacing is 40 / 200 = 0.2, so
      // the crowd reaches from 0 to 39.8 and none starts at the path's end.
      spawner.activeEnemies().back()->MoveDistance(40.f * static_cast<float>(i) / 200.f);
    }
    for (int i = 0; i < 120; ++i) Frame();  // targets locked, shots and tweens at their steady number
  }
  // The stepper goes first because it points into the other two. Left to themselves the members
  // would be destroyed in the same order, but only after this body, when the folder is already
  // gone and the timers already cancelled.
  ~ViewsBench() {
    stepper_.reset();
    game_.reset();
    battle_.reset();
    engine::Timers::CancelAll();
    engine::Log::RemoveSink(sink_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void Frame() { stepper_->Step(1.0 / 60); }
  BattleScene* battle() { return battle_.get(); }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<NullSink> sink_ = std::make_shared<NullSink>();
  std::unique_ptr<BattleScene> battle_;
  std::unique_ptr<GameMain> game_;
  std::unique_ptr<app::FrameStepper> stepper_;
};

// Set-up and its 120 warm-up frames happen before the loop and are not timed. The counters
// describe the last frame and are read while bench lives, since towers and enemies are reached
// through the game's static members.
void HeadlessFrame(benchmark::State& state) {
  const bool withViews = state.range(0) != 0;
  ViewsBench bench(withViews);
  for (auto _ : state) bench.Frame();
  state.counters["scene objects"] = bench.battle() ? static_cast<double>(bench.battle()->scene().objectCount()) : 0;
  state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
  std::size_t shots = 0;
  for (const auto& t : BuildManager::AllTowers) shots += t->myProjectiles().size();
  state.counters["towers"] = static_cast<double>(BuildManager::AllTowers.size());
  state.counters["enemies"] = static_cast<double>(GameMain::SpawnManager->activeEnemies().size());
  state.counters["shots in flight"] = static_cast<double>(shots);
}

// No Frame runs inside the loop: the same standing battlefield is turned into draw data again and
// again, which keeps game and scene updates out of the figure.
void DrawData(benchmark::State& state) {
  ViewsBench bench(true);
  engine::DrawList list;
  std::size_t meshes = 0;
  for (auto _ : state) {
    list.Clear();
    benchmark::DoNotOptimize(bench.battle()->Draw(list));
    meshes = list.meshes().size();
  }
  state.counters["mesh instances"] = static_cast<double>(meshes);
  state.counters["billboards"] = static_cast<double>(list.billboards().size());
  state.counters["world texts"] = static_cast<double>(list.worldTexts().size());
}

}  // namespace

BENCHMARK(HeadlessFrame)
    ->Name("headless frame without views, 200 enemies and 20 towers")
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessFrame)
    ->Name("headless frame with views, 200 enemies and 20 towers")
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawData)->Name("draw data of the views, 200 enemies and 20 towers")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
