// The same start and the same frames give the same battle, whatever the generator held before.
#include <gtest/gtest.h>

#include <tuple>

#include "battle_fixture.h"
#include "engine/core/random.h"

namespace bastivor::testing_battle {
namespace {

class BattleDeterminismTest : public BattleTest {
 protected:
  // Gold, stage, highest stage, kills and escapes after two minutes of battle with two towers.
  std::tuple<double, std::int64_t, std::int64_t, int, int> Play(std::int32_t seedBefore) {
    engine::Random::InitState(seedBefore);
    Boot();
    int kills = 0;
    int escapes = 0;
    auto k = SpawnManager::OnEnemyKilled.Subscribe([&](Enemy&) { ++kills; });
    auto e = SpawnManager::OnEnemyEscaped.Subscribe([&](Enemy&) { ++escapes; });
    Place(tower, 1);
    Place(tower, 2);
    RunSeconds(120);
    auto result =
        std::make_tuple(Profile().Gold.Amount(), Spawner().currentLevel, Spawner().maximumLevel, kills, escapes);
    EndGame();
    return result;
  }
};

TEST_F(BattleDeterminismTest, TheSameFramesGiveTheSameBattle) {
  enemy->baseHealth = 40;
  enemy->baseSpeed = 1.5f;
  auto runner = MakeEnemy("runner");
  runner->baseSpeed = 3;
  runner->baseHealth = 15;
  config->enemyTemplates.push_back({runner, 2});
  const auto first = Play(1);
  const auto second = Play(12345);
  EXPECT_EQ(first, second);
  EXPECT_GT(std::get<3>(first), 0);  // the battle did happen
}

}  // namespace
}  // namespace bastivor::testing_battle
