// The game's content played headless: a new player's first tower, dropped on any build node of any
// map, must clear stage 1, or the game stalls before it begins.
#include <gtest/gtest.h>

#include <string>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/persistence/player_profile.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

class ContentPlaythroughTest : public ::testing::TestWithParam<std::int32_t> {
 protected:
  void SetUp() override {
    content_ = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    ASSERT_TRUE(content_.config) << "the game's content does not load";
  }
  void TearDown() override {
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

  // A fresh game on `map` with the first tower of the tray dragged onto `node` as a player's finger
  // would; false when stage 1 is not cleared within `seconds` of game time.
  bool FirstTowerClearsStageOne(std::int32_t map, std::size_t node, double seconds) {
    engine::Time::Reset();
    engine::Timers::CancelAll();
    EXPECT_TRUE(engine::Storage::SetDataFolder(folder_.path() / std::to_string(++runs_)));
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
    GameSession session(content_.config);
    session.Start();
    FrameStepper frame(session.Main());
    GameMain::PlayerProfile->currentMap = map;
    BuildManager& build = *GameMain::BuildManager;
    build.SpawnNewMap();
    EXPECT_EQ(build.currentMap(), content_.config->mapTemplates[map].get());

    const TowerTemplatePtr first = content_.config->towerTemplates.front();
    build.OnDragOutTower(first);
    EXPECT_TRUE(build.isDragging()) << "the starting gold cannot buy a " << first->TowerName;
    const glm::vec3 at = build.nodes().at(node)->position();
    build.DragTower(GroundRay{at + glm::vec3(0, 10, 0), {0, -1, 0}}, 10.f);
    build.OnReleaseTower();
    EXPECT_EQ(BuildManager::AllTowers.size(), 1u);

    const SpawnManager& spawn = *GameMain::SpawnManager;
    constexpr double kFrame = 0.05;
    for (double t = 0; t < seconds && spawn.maximumLevel < 2; t += kFrame) frame.Step(kFrame);
    return spawn.maximumLevel >= 2;
  }

  testing_support::TempFolder folder_;
  engine::LogCapture log_;  // keeps the sessions' log lines out of the test output
  ContentResult content_;
  int runs_ = 0;
};

TEST_P(ContentPlaythroughTest, TheFirstTowerOnAnyNodeClearsStageOne) {
  const std::int32_t map = GetParam();
  ASSERT_LT(static_cast<std::size_t>(map), content_.config->mapTemplates.size());
  const MapTemplate& layout = *content_.config->mapTemplates[map];
  std::string failed;
  for (std::size_t node = 0; node < layout.BuildNodesParent.size(); ++node) {
    // ' ' as a char: g++ 12 warns falsely (-Wrestrict) on " " + a temporary string.
    if (!FirstTowerClearsStageOne(map, node, 120)) failed += ' ' + std::to_string(node);
  }
  EXPECT_TRUE(failed.empty()) << "on " << layout.name << " one " << content_.config->towerTemplates[0]->TowerName
                              << " does not clear stage 1 in two minutes from node(s)" << failed;
}

INSTANTIATE_TEST_SUITE_P(EveryMap, ContentPlaythroughTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace bastivor::app
