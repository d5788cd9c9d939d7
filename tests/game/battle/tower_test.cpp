#include "game/battle/tower.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "battle_fixture.h"
#include "game/battle/build_node.h"
#include "game/battle/tower_view_hook.h"

namespace bastivor::testing_battle {
namespace {

// A tower at the origin beside the path along x, and enemies placed by how far they have walked from
// the spawn point at x = -10.
class TowerTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Boot();
  }
  Enemy& SpawnAt(float walked) {
    Spawner().SpawnEnemy(enemy);
    Enemy& e = *Spawner().activeEnemies().back();
    e.MoveDistance(walked);
    return e;
  }
  std::unique_ptr<Tower> MakeTower() { return std::make_unique<Tower>(tower, node_, 0, 1); }
  void Step(Tower& t, double dt = 1.0 / 60) {
    engine::Time::Advance(dt);
    t.Tick();
  }

  BuildNode node_{{0, 0, 0}};
};

TEST_F(TowerTest, TakesTheOldestEnemyInRangeNotTheNearest) {
  Enemy& older = SpawnAt(7.5f);  // 2.5 away
  SpawnAt(10);                   // right beside the tower
  auto t = MakeTower();
  t->UpdateTarget();
  EXPECT_EQ(t->currentTarget(), &older);
}

TEST_F(TowerTest, KeepsItsTargetUntilItLeavesAndThenTakesTheOldestInRange) {
  Enemy& first = SpawnAt(9);      // 1 away
  Enemy& second = SpawnAt(7.2f);  // 2.8 away
  SpawnAt(10);                    // nearest, youngest
  auto t = MakeTower();
  t->UpdateTarget();
  ASSERT_EQ(t->currentTarget(), &first);
  first.MoveDistance(3.5f);  // 2.5 away on the far side: still in range
  t->UpdateTarget();
  EXPECT_EQ(t->currentTarget(), &first);
  first.MoveDistance(1);  // 3.5 away
  t->UpdateTarget();
  EXPECT_EQ(t->currentTarget(), &second);
  second.TakeDamage(1000, {});
  t->UpdateTarget();
  EXPECT_NE(t->currentTarget(), &second);
  EXPECT_NE(t->currentTarget(), nullptr);
}

TEST_F(TowerTest, AnEnemyExactlyAtRangeIsKeptButNotAcquired) {
  struct Case {
    const char* name;
    bool alreadyTarget;
    bool expectTarget;
  };
  for (const Case& c : std::vector<Case>{{"kept at range", true, true}, {"not acquired at range", false, false}}) {
    SCOPED_TRACE(c.name);
    Enemy& e = SpawnAt(c.alreadyTarget ? 7.5f : 7);  // 2.5 away to acquire it first, or straight to 3 away
    auto t = MakeTower();
    t->UpdateTarget();
    if (c.alreadyTarget) {
      ASSERT_EQ(t->currentTarget(), &e);
      e.MoveDistance(5.5f);  // past the tower to exactly 3 away on the far side
    }
    ASSERT_EQ(glm::distance(e.position(), t->position()), 3.0f);
    t->UpdateTarget();
    EXPECT_EQ(t->currentTarget() == &e, c.expectTarget);
    e.SelfTerminate();
    Spawner().Tick();
  }
}

// Towers skip searching while no enemy can be in range; they still take one on the very frame it
// first comes within range, whatever its speed.
TEST_F(TowerTest, TakesAnEnemyOnTheFrameItFirstComesWithinRange) {
  for (float speed : {0.37f, 1.f, 7.9f}) {
    SCOPED_TRACE(speed);
    enemy->baseSpeed = speed;
    auto t = MakeTower();
    Enemy& e = SpawnAt(0);
    int frame = 0;
    for (; frame < 6000 && !t->currentTarget(); ++frame) {
      engine::Time::Advance(1.0 / 60);
      Spawner().Tick();
      const bool inRange = glm::length(e.position() - t->position()) < 3.f;
      t->Tick();
      ASSERT_EQ(t->currentTarget() == &e, inRange) << "frame " << frame;
    }
    EXPECT_NEAR(glm::distance(e.position(), t->position()), 3.f, speed / 60 + 1e-4f);
    e.SelfTerminate();
    Spawner().Tick();
  }
}

// A view that listens and does nothing.
class SilentTowerView : public TowerViewHook {
 public:
  void SetOwner(Tower*) override {}
  void Populate(float, bool) override {}
  void TrackTarget(const Enemy*) override {}
  void OnLevelUp() override {}
  void HideRadius() override {}
  void OnDrop() override {}
  void MoveTo(const glm::vec3&) override {}
  std::optional<glm::vec3> MuzzlePosition() const override { return std::nullopt; }
};

// A tower far from every enemy waits (the frame's pass leaves it out); whatever gives it something to
// do from outside its own tick ends the wait at once, and a tick with nothing left to do restores it.
TEST_F(TowerTest, AWaitingTowerStopsWaitingWhenItIsGivenSomethingToDo) {
  struct Case {
    const char* name;
    std::function<void(Tower&)> change;
  };
  const std::vector<Case> cases{
      {"given a view", [](Tower& t) { t.SetView(std::make_unique<SilentTowerView>()); }},
      {"a slower attack from new stats",
       [this](Tower& t) {
         tower->AttacksPerSecond *= 0.5f;
         t.SetupGameplayStats();
       }},
      {"a target taken outside the pass",
       [this](Tower& t) {
         SpawnAt(9);
         t.UpdateTarget();
       }},
      {"a shot fired outside the pass", [](Tower& t) { t.Shoot(); }},
  };
  // The search learns where enemies appear from the first one.
  SpawnAt(0).SelfTerminate();
  Spawner().Tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = MakeTower();
    const TargetSearch* search = &Spawner().targetSearch();
    EXPECT_FALSE(t->Waiting(search)) << "a new tower is not ready to fire";
    for (int i = 0; i < 120; ++i) Step(*t);
    ASSERT_TRUE(t->Waiting(search));
    c.change(*t);
    EXPECT_FALSE(t->Waiting(search));
    if (t->towerView()) t->SetView(nullptr);
    for (Enemy* e : Spawner().activeEnemies()) e->SelfTerminate();
    Spawner().Tick();
    for (int i = 0; i < 300; ++i) Step(*t);
    EXPECT_TRUE(t->Waiting(search)) << "waiting again once the shot, the target and the cooldown are done";
  }
}

TEST_F(TowerTest, FiresEveryCooldownWithATargetAndAtOnceWhenOneArrivesAfterAWait) {
  tower->ProjectileSpeed = 0.001f;  // the shots stay in flight
  enemy->baseSpeed = 0;
  SpawnAt(9);
  auto t = MakeTower();
  EXPECT_FLOAT_EQ(t->attackCooldown(), 0.8f);
  std::vector<double> shots;
  double now = 0;
  const double dt = 1.0 / 60;
  while (now < 2.5) {
    const std::size_t before = t->myProjectiles().size();
    Step(*t, dt);
    now += dt;
    if (t->myProjectiles().size() > before) shots.push_back(now);
  }
  ASSERT_EQ(shots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shots[static_cast<std::size_t>(i)], 0.8 * (i + 1), dt + 1e-6);

  // Ten seconds without a target keep the tower ready; it fires in the frame a target appears.
  auto idle = MakeTower();
  for (Enemy* e : Spawner().activeEnemies()) e->SelfTerminate();
  Spawner().Tick();
  for (int i = 0; i < 600; ++i) Step(*idle, dt);
  EXPECT_TRUE(idle->myProjectiles().empty());
  SpawnAt(9);
  Step(*idle, dt);
  EXPECT_EQ(idle->myProjectiles().size(), 1u);
}

TEST_F(TowerTest, LevelsStopAtTheMaximumAndSetTheDamageOfTheNextShot) {
  tower->maximumLevel = 10;
  tower->ProjectileSpeed = 0.001f;
  SpawnAt(9);
  auto t = MakeTower();
  t->GainLevels(4);
  EXPECT_EQ(t->Level(), 5);
  t->GainLevels(100);
  EXPECT_EQ(t->Level(), 10);
  for (int i = 0; i < 50; ++i) Step(*t);
  ASSERT_FALSE(t->myProjectiles().empty());
  EXPECT_EQ(t->myProjectiles()[0].currentDamage(), 200);
  EXPECT_EQ(t->GetTowerProfile(), (TowerProfile{0, "arrow", 10}));
}

TEST_F(TowerTest, ADeletedTowersShotsVanishWithoutHitting) {
  tower->ProjectileSpeed = 1;
  enemy->baseSpeed = 0;
  Enemy& e = SpawnAt(9);
  auto t = MakeTower();
  for (int i = 0; i < 50; ++i) Step(*t);  // one shot out, not yet arrived
  ASSERT_EQ(t->myProjectiles().size(), 1u);
  t->DeleteTower();
  EXPECT_TRUE(t->myProjectiles().empty());
  for (int i = 0; i < 120; ++i) Spawner().Tick();
  EXPECT_EQ(e.currentHealth(), e.totalHealth());
}

}  // namespace
}  // namespace bastivor::testing_battle
