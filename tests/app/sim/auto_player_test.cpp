// The auto-player on the game's own content obeys the player's rules every frame: no type beyond its
// count cap, every new tower the cheapest type that could be placed, gold never below zero, no level
// past the maximum, and the first tower bought from the starting gold.
#include "app/sim/auto_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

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
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

class AutoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    ASSERT_TRUE(content_.config);
    engine::Time::Reset();
    engine::Timers::CancelAll();
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder_.path()));
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
  }
  void TearDown() override {
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

  testing_support::TempFolder folder_;
  engine::LogCapture log_;
  ContentResult content_;
};

TEST_F(AutoPlayerTest, NeverBreaksARuleOfPlacementOrPurchase) {
  GameSession session(content_.config);
  session.Start();
  FrameStepper stepper(session.Main());
  const GameConfigTemplate& config = *content_.config;
  std::vector<std::string> broken;
  // Each placement is checked as it happens: the type was below its cap and no cheaper type could
  // have been placed instead.
  auto deployed = BuildManager::OnDeployTower.Subscribe([&](const TowerTemplatePtr& type) {
    const std::int32_t count = BuildManager::AllTowerCounts[type.get()];
    if (count > config.MaximumCountPerTower) broken.push_back(type->UniqueID + " over its cap");
    const double paid = CalcUtils::GetNewTowerCost(*type, count - 1);
    for (const auto& other : config.TowerTemplates()) {
      if (other == type || BuildManager::AllTowerCounts[other.get()] >= config.MaximumCountPerTower) continue;
      if (BuildManager::GetNewTowerCost(*other) < paid)
        broken.push_back(type->UniqueID + " placed before a cheaper " + other->UniqueID);
    }
  });
  AutoPlayerOptions options;
  options.seed = 11;
  AutoPlayer player(options);
  constexpr double kDt = 1.0 / 30;
  for (int frame = 0; frame < 30 * 900 && broken.size() < 5; ++frame) {
    stepper.Step(kDt);
    player.Update();
    if (frame == 0) {
      EXPECT_EQ(BuildManager::AllTowers.size(), 1u) << "the first look buys a tower from the starting gold";
    }
    if (GameMain::PlayerProfile->Gold.Amount() < 0) broken.push_back("gold below zero");
    for (const auto& tower : BuildManager::AllTowers) {
      if (tower->Level() > tower->towerTemplate()->maximumLevel)
        broken.push_back(tower->towerTemplate()->UniqueID + " past its maximum level");
    }
  }
  EXPECT_TRUE(broken.empty()) << broken.front();
  EXPECT_GT(player.towersPlaced, 3);
  EXPECT_GT(player.levelsBought, 0);
  EXPECT_GT(player.researchBought, 0);
  EXPECT_GE(GameMain::SpawnManager->maximumLevel, 10);
}

TEST_F(AutoPlayerTest, PlacesOnTheFreeNodeNearestThePath) {
  GameSession session(content_.config);
  session.Start();
  FrameStepper stepper(session.Main());
  AutoPlayer player(AutoPlayerOptions{});
  stepper.Step(1.0 / 60);
  player.Update();
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  const MapTemplate& map = *GameMain::BuildManager->currentMap();
  const auto distance = [&map](const glm::vec3& p) {
    float best = 1e9f;
    for (std::size_t i = 1; i < map.Waypoints.size(); ++i) {
      const glm::vec2 a{map.Waypoints[i - 1].x, map.Waypoints[i - 1].z}, b{map.Waypoints[i].x, map.Waypoints[i].z};
      const glm::vec2 q{p.x, p.z};
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
      best = std::min(best, glm::distance(q, a + (b - a) * t));
    }
    return best;
  };
  const float placed = distance(BuildManager::AllTowers.front()->position());
  for (const glm::vec3& node : map.BuildNodesParent) EXPECT_LE(placed, distance(node) + 0.05f);
}

}  // namespace
}  // namespace bastivor::app

namespace bastivor::app {
namespace {

// The alert asks a world to earn as many points as all before it; a player whose world has stopped
// climbing takes a smaller gain once it is worth a new world, and not before the world has stopped.
TEST_F(AutoPlayerTest, PrestigesWhenTheWorldHasStoppedAndTheGainIsWorthIt) {
  struct Case {
    const char* what;
    double held;
    double worldGold;
    bool beforeTheStall;
    bool afterTheStall;
  };
  const Case cases[] = {
      // 1.2e10 gold is worth 15 points: x29.75 / x26 is 14% more damage.
      {"15 points on 100", 100, 1.2e10, false, true},
      // 1.5e9 is worth 5 points: 4.8% more, not worth a new world.
      {"5 points on 100", 100, 1.5e9, false, false},
      // The alert itself: as many points as held.
      {"15 points on 15", 15, 1.2e10, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // A fresh profile each time: not the save the case before left.
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder_.path() / std::to_string(++n)));
    GameSession session(content_.config);
    session.Start();
    PlayerProfile& profile = *GameMain::PlayerProfile;
    profile.Prestige.AddCurrency(c.held);
    profile.Gold.AddCurrency(c.worldGold);
    AutoPlayerOptions options;
    options.stallSeconds = 60;
    AutoPlayer player(options);
    player.Think();
    EXPECT_EQ(player.prestiges, c.beforeTheStall ? 1 : 0);
    if (player.prestiges > 0) continue;
    // A minute passes with the stage record where it was.
    for (int i = 0; i < 200; ++i) engine::Time::Advance(0.31);
    player.Think();
    EXPECT_EQ(player.prestiges, c.afterTheStall ? 1 : 0);
    EXPECT_EQ(profile.currentWorld, c.afterTheStall ? 2 : 1);
  }
}

}  // namespace
}  // namespace bastivor::app
