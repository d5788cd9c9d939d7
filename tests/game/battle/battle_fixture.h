// A headless game booted in a temporary folder with a small battle made in code: one straight path
// along x, a row of build nodes beside it, a tower type and an enemy type the test may tune first.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session/frame_stepper.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/analytics.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "support/temp_folder.h"

namespace bastivor::testing_battle {

inline std::shared_ptr<TowerTemplate> MakeTower(const std::string& id) {
  auto t = std::make_shared<TowerTemplate>();
  t->UniqueID = id;
  t->TowerName = id;
  t->InitialCost = 100;
  t->AdditionalCosts = {150, 300};
  t->Range = 3;
  t->BaseDamage = 20;
  t->AttacksPerSecond = 1.25f;
  t->ProjectileSpeed = 10;
  t->SplashRadius = 0;
  t->TrackTarget = true;
  return t;
}

inline std::shared_ptr<EnemyTemplate> MakeEnemy(const std::string& name) {
  auto e = std::make_shared<EnemyTemplate>();
  e->name = name;
  e->enemyView = name + "-view";
  e->baseHealth = 10;
  e->baseSpeed = 1;
  e->minAmount = 2;
  e->maxAmount = 4;
  e->spawnDelay = 0.5f;
  return e;
}

// Path from (-10,0,0) to (10,0,0); nodes 2 units off it at x = -4, 0, 4, and one far away.
inline std::shared_ptr<MapTemplate> MakeStraightMap(const std::string& name) {
  auto m = std::make_shared<MapTemplate>();
  m->name = name;
  m->Waypoints = {{-10, 0, 0}, {10, 0, 0}};
  m->BuildNodesParent = {{-4, 0, 2}, {0, 0, 2}, {4, 0, 2}, {0, 0, 7}};
  return m;
}

class BattleTest : public ::testing::Test {
 protected:
  BattleTest() {
    tower = MakeTower("arrow");
    enemy = MakeEnemy("grunt");
    config = std::make_shared<GameConfigTemplate>();
    config->startingGold = 1000;
    config->spawnerDelayBeweenWaves = 2;
    config->towerTemplates = {tower};
    config->enemyTemplates = {{enemy, 0}};
    config->mapTemplates = {MakeStraightMap("first"), MakeStraightMap("second")};
  }

  void SetUp() override {
    engine::Time::Reset();
    engine::Timers::CancelAll();
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder.path()));
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
    engine::Analytics::SetService(analytics);
    SpawnManager::autoAdvance = true;
  }
  void TearDown() override {
    game.reset();
    engine::Analytics::SetService(nullptr);
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
    SpawnManager::autoAdvance = true;
  }

  // Starts the game with the configuration as the test left it, its start-up save on disk.
  void Boot() {
    game = std::make_unique<GameMain>(config);
    game->Create();
    game->WaitForSaves();
  }
  // Ends the game and forgets its save and clock, so that the next Boot starts as the first did.
  void EndGame() {
    game.reset();
    engine::Timers::CancelAll();
    std::filesystem::remove(engine::Storage::PathFor(PlayerProfile::SAVE_NAME));
    engine::Time::Reset();
  }
  SpawnManager& Spawner() { return *GameMain::SpawnManager; }
  BuildManager& Builder() { return *GameMain::BuildManager; }
  PlayerProfile& Profile() { return *GameMain::PlayerProfile; }

  // What this fixture's frames step: the game alone; fixtures with views or an interface add theirs.
  virtual app::FrameStepper::Parts FrameParts() {
    app::FrameStepper::Parts parts;
    parts.game = game.get();
    return parts;
  }
  // One frame as every runner steps it. The stepper is made for each frame, since tests replace the
  // game and the interface between frames.
  void Frame(double dt = 1.0 / 60) { app::FrameStepper(FrameParts()).Step(dt); }
  void RunSeconds(double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) Frame(dt);
  }

  // A ray straight down onto the ground point.
  static GroundRay RayDownAt(float x, float z) { return GroundRay{{x, 10, z}, {0, -1, 0}}; }
  void DragTo(float x, float z) { Builder().DragTower(RayDownAt(x, z), 10); }
  // Drags the type onto the node and releases it there.
  void Place(const TowerTemplatePtr& type, std::size_t nodeIndex) {
    const glm::vec3 p = Builder().nodes()[nodeIndex]->position();
    Builder().OnDragOutTower(type);
    DragTo(p.x, p.z);
    Builder().OnReleaseTower();
  }

  testing_support::TempFolder folder;
  engine::LogCapture log;
  std::shared_ptr<engine::RecordingAnalyticsService> analytics = std::make_shared<engine::RecordingAnalyticsService>();
  std::shared_ptr<TowerTemplate> tower;
  std::shared_ptr<EnemyTemplate> enemy;
  std::shared_ptr<GameConfigTemplate> config;
  std::unique_ptr<GameMain> game;
};

}  // namespace bastivor::testing_battle
