// The build manager visits only the towers that may do something; a battle must come out frame for
// frame as if every tower were visited every frame.
#include "game/battle/tower_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "battle_fixture.h"

namespace bastivor::testing_battle {
namespace {

// Per frame: gold, then each tower's cooldown and whether it has a target.
using Trace = std::vector<std::tuple<double, std::vector<std::pair<float, bool>>>>;

class TowerScheduleTest : public BattleTest {
 protected:
  // Three minutes of battle with towers placed, re-rated and sold on the way; with `visitAll` every
  // frame starts as though a tower had been stirred, which makes the pass visit every tower.
  Trace Play(bool visitAll) {
    Boot();
    Place(tower, 0);
    Place(tower, 3);  // far from the path: it waits nearly all the time
    Trace trace;
    const std::vector<std::pair<int, std::function<void()>>> events = {
        {40 * 60, [&] { Place(tower, 1); }},
        {70 * 60,
         [&] {
           tower->AttacksPerSecond = 3;  // a faster cooldown for every tower, the waiting one included
           Builder().RefreshTowerStats();
         }},
        {100 * 60, [&] { Builder().SellTower(*BuildManager::AllTowers[0]); }},
        {130 * 60, [&] { Place(tower, 2); }},
    };
    for (int frame = 0; frame < 180 * 60; ++frame) {
      for (const auto& [at, event] : events) {
        if (frame == at) event();
      }
      if (visitAll) Tower::Stirred = true;
      Frame();
      std::vector<std::pair<float, bool>> towers;
      for (const auto& t : BuildManager::AllTowers) towers.emplace_back(t->currentCooldown(), t->currentTarget());
      trace.emplace_back(Profile().Gold.Amount(), std::move(towers));
    }
    EndGame();
    tower->AttacksPerSecond = 1.25f;
    return trace;
  }
};

TEST_F(TowerScheduleTest, VisitingOnlyTheTowersThatMayActChangesNoFrame) {
  enemy->baseHealth = 60;
  enemy->baseSpeed = 1.5f;
  const Trace everyTower = Play(true);
  const Trace scheduled = Play(false);
  ASSERT_EQ(everyTower.size(), scheduled.size());
  for (std::size_t frame = 0; frame < everyTower.size(); ++frame) {
    ASSERT_EQ(everyTower[frame], scheduled[frame]) << "frame " << frame;
  }
  EXPECT_GT(std::get<0>(scheduled.back()), 0);
}

}  // namespace
}  // namespace bastivor::testing_battle
