#include "game/battle/target_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "battle_fixture.h"
#include "game/battle/enemy.h"
#include "game/battle/waypoints.h"

namespace bastivor::testing_battle {
namespace {

// A search around the origin with range 3, over enemies standing where the test puts them; the test
// reports their walking itself, as the spawn manager does.
class TargetSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_.emplace(std::vector<glm::vec3>{{-20, 0, 0}, {20, 0, 0}});
    search_.Spawned({-20, 0, 0});  // far from the tower: only the enemies count
  }
  Enemy& At(float x) {
    auto e = std::make_unique<Enemy>(type_, nullptr, glm::vec3(x, 0, 0), 1.0);
    enemies_.push_back(e.get());
    owned_.push_back(std::move(e));
    return *owned_.back();
  }
  Enemy* Search() { return search_.FirstInRange(enemies_, centre_, 3.f, quiet_); }

  std::optional<Waypoints> path_;
  std::shared_ptr<EnemyTemplate> type_ = MakeEnemy("grunt");
  std::vector<std::unique_ptr<Enemy>> owned_;
  std::vector<Enemy*> enemies_;
  TargetSearch search_;
  TargetSearch::Quiet quiet_;
  const glm::vec3 centre_{0.f};
};

TEST_F(TargetSearchTest, TakesTheFirstLivingEnemyInRangeInListOrder) {
  At(-10);
  Enemy& dead = At(1);
  Enemy& second = At(2.5f);
  At(0.5f);
  dead.TakeDamage(100, {});
  EXPECT_EQ(Search(), &second);
  At(-3);  // exactly at range: not taken
  enemies_.erase(enemies_.begin() + 1, enemies_.begin() + 4);
  EXPECT_EQ(Search(), nullptr);
}

TEST_F(TargetSearchTest, AFailedSearchIsQuietUntilTheNearestEnemyCouldHaveWalkedIntoRange) {
  At(-10);                                // 7 beyond range
  At(12);                                 // 9 beyond
  EXPECT_FALSE(search_.IsQuiet(quiet_));  // nothing learnt yet
  ASSERT_EQ(Search(), nullptr);
  EXPECT_TRUE(search_.IsQuiet(quiet_));
  search_.Moved(6.5f);
  EXPECT_TRUE(search_.IsQuiet(quiet_));
  search_.Moved(0.49f);  // 6.99 walked: within the safety margin of the 7
  EXPECT_FALSE(search_.IsQuiet(quiet_));
}

TEST_F(TargetSearchTest, OnlyTheLongestStepOfAnEnemyPassCounts) {
  At(-10);
  ASSERT_EQ(Search(), nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    search_.BeginPass();
    for (float step : {1.f, 2.f, 0.5f}) search_.Moved(step);
    search_.EndPass();
  }
  EXPECT_TRUE(search_.IsQuiet(quiet_));  // 6 walked of 7
  search_.BeginPass();
  search_.Moved(1.f);
  EXPECT_FALSE(search_.IsQuiet(quiet_));  // inside the pass its steps count at once
  search_.EndPass();
  // A search inside a pass learns nothing: some enemies have walked this frame and others not yet.
  search_.BeginPass();
  EXPECT_EQ(Search(), nullptr);
  search_.EndPass();
  EXPECT_FALSE(search_.IsQuiet(quiet_));
}

TEST_F(TargetSearchTest, ASpawnPointNearerThanTheEnemiesHoldsTheFindingOnlyUntilTheNextEnemyAppears) {
  At(-10);                     // 7 beyond range
  search_.Spawned({0, 0, 4});  // one beyond range: the next enemy may appear within a step of it
  ASSERT_EQ(Search(), nullptr);
  search_.Moved(6.5f);
  EXPECT_TRUE(search_.IsQuiet(quiet_));  // nobody appeared, and the enemy present is still out of reach
  search_.Spawned({0, 0, 4});
  EXPECT_FALSE(search_.IsQuiet(quiet_));

  // With no enemy at all, the finding holds, however long, until one appears.
  enemies_.clear();
  ASSERT_EQ(Search(), nullptr);
  search_.Moved(1000.f);
  EXPECT_TRUE(search_.IsQuiet(quiet_));
  search_.Spawned({0, 0, 4});
  EXPECT_FALSE(search_.IsQuiet(quiet_));
}

TEST_F(TargetSearchTest, ASpawnPointFurtherThanTheEnemiesLetsAppearingEnemiesKeepTheFinding) {
  At(-10);  // 7 beyond range; the spawn point (-20, 0, 0) is 17 beyond
  ASSERT_EQ(Search(), nullptr);
  search_.Spawned({-20, 0, 0});
  search_.Moved(6.5f);
  EXPECT_TRUE(search_.IsQuiet(quiet_));
  search_.Moved(0.5f);
  EXPECT_FALSE(search_.IsQuiet(quiet_));

  // Appearing somewhere else voids it.
  ASSERT_EQ(Search(), nullptr);
  EXPECT_TRUE(search_.IsQuiet(quiet_));
  search_.Spawned({-30, 0, 0});
  EXPECT_FALSE(search_.IsQuiet(quiet_));
}

TEST_F(TargetSearchTest, ANonFiniteStepEndsQuietForGood) {
  At(-10);
  ASSERT_EQ(Search(), nullptr);
  search_.Moved(std::nanf(""));
  EXPECT_FALSE(search_.IsQuiet(quiet_));
  ASSERT_EQ(Search(), nullptr);
  EXPECT_FALSE(search_.IsQuiet(quiet_));
}

}  // namespace
}  // namespace bastivor::testing_battle
