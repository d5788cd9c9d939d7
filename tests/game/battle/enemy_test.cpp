/*
 * Checks how a single enemy walks, slows down, takes damage and leaves, without booting a game.
 * The fixture lays out a path, makes an enemy at its spawn point and drives it by advancing the
 * engine clock and calling Tick in turn. Where the visual matters, a recording view notes the
 * names of the calls it gets, and the tests compare their counts or exact order. The clock and the
 * spawn point are static, so SetUp renews them for each test before an enemy is made.
 */
#include "game/battle/enemy.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/core/time.h"
#include "game/battle/waypoints.h"

namespace bastivor::testing_battle {
namespace {

// Writes down every call the enemy makes on its visual.
class RecordingEnemyView : public EnemyViewHook {
 public:
  // The list is held by reference and belongs to the test. It is declared before the enemy that
  // owns this view, so that it outlives both.
  explicit RecordingEnemyView(std::vector<std::string>& calls) : calls_(calls) {}
  void Populate(double) override { calls_.push_back("Populate"); }
  void UpdatePosition(const glm::vec3&, const glm::vec3&) override { calls_.push_back("UpdatePosition"); }
  void StartFreeze() override { calls_.push_back("StartFreeze"); }
  void EndFreeze() override { calls_.push_back("EndFreeze"); }
  void TakeDamage(double, double) override { calls_.push_back("TakeDamage"); }
  void TakeFatalDamage(double) override { calls_.push_back("TakeFatalDamage"); }
  void RemoveFromGame() override { calls_.push_back("RemoveFromGame"); }

 private:
  std::vector<std::string>& calls_;
};

// An enemy alone on an L-shaped path: 2 units along x, then 8 along z.
class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    path_.emplace(std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 8}});
    type_ = MakeEnemy("grunt");
    type_->baseSpeed = 1;
    type_->baseHealth = 10;
  }
  std::unique_ptr<Enemy> Make(std::unique_ptr<EnemyViewHook> view = nullptr) {
    return std::make_unique<Enemy>(type_, std::move(view), Waypoints::SpawnPoint, 1.0);
  }
  static void Walk(Enemy& e, double seconds, double dt) {
    // Adding a half rounds to the nearest count, so a quotient that falls just below a whole
    // number does not lose a frame.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, since Tick takes its step from the time of the current frame.
      engine::Time::Advance(dt);
      e.Tick();
    }
  }

  std::optional<Waypoints> path_;
  std::shared_ptr<EnemyTemplate> type_;
};

// Three seconds at speed 1 are 3 units: 2 along x to the corner and 1 along z, which gives (2, 0,
// 1) with the third waypoint as the goal.
TEST_F(EnemyTest, TurnsCornersTheSameWhateverTheFrameRate) {
  for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 7, 0.25, 1.0 / 3}) {
    SCOPED_TRACE(dt);
    auto e = Make();
    Walk(*e, 3.0, dt);
    EXPECT_NEAR(e->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(e->position().z, 1.0f, 1e-3f);
    EXPECT_EQ(e->waypointIndex(), 2);
  }
}

TEST_F(EnemyTest, ALongStepCarriesTheLeftoverPastTheCorner) {
  auto e = Make();
  e->MoveDistance(2.5f);
  EXPECT_EQ(e->position(), glm::vec3(2, 0, 0.5f));
  EXPECT_EQ(e->destination(), glm::vec3(2, 0, 8));
  // Reaching the second waypoint after 2 s of walking, to within a frame.
  auto f = Make();
  // This is 119 frames, about 1.98 units, just short of the corner. Two more frames make about
  // 2.02, so rounding in frame 120 itself does not matter.
  Walk(*f, 2.0 - 1.0 / 60, 1.0 / 60);
  EXPECT_EQ(f->waypointIndex(), 1);
  Walk(*f, 2.0 / 60, 1.0 / 60);
  EXPECT_EQ(f->waypointIndex(), 2);
}

TEST_F(EnemyTest, FreezingHalvesTheSpeedForThreeSecondsAfterTheLastFreezingHit) {
  struct Case {
    const char* name;
    std::vector<double> hitsAt;
    double walkFor;
    float expectDistance;
  };
  // In the last case the enemy walks 1 s at half speed, 3 s more after the second hit and 1 s at
  // full speed: 0.5 + 1.5 + 1 = 3. Freezes that did not restart would give 3.5, and freezes that
  // added up 2.5.
  const std::vector<Case> cases = {
      {"no freeze", {}, 5, 5.0f},
      {"one hit: 3 s at half speed", {0}, 5, 1.5f + 2.0f},
      {"a second hit a second later restarts the three seconds", {0, 1}, 5, 0.5f + 1.5f + 1.0f},
  };
  const double dt = 0.1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    auto e = Make(std::make_unique<RecordingEnemyView>(calls));
    e->MoveDistance(0);  // off the spawn point, facing the second waypoint
    const glm::vec3 start = e->position();
    std::size_t nextHit = 0;
    for (int frame = 0; frame < static_cast<int>(c.walkFor / dt + 0.5); ++frame) {
      if (nextHit < c.hitsAt.size() && frame * dt >= c.hitsAt[nextHit] - 1e-9) {
        // The damage is tiny so that the enemy, with 10 health, survives the hits. The hit lands
        // before the clock advances, so the same frame is already slowed.
        e->TakeDamage(0.001, {TowerProperties::Freeze});
        ++nextHit;
      }
      engine::Time::Advance(dt);
      e->Tick();
    }
    // Along the L: x first, then z.
    const float walked = (e->position().x - start.x) + e->position().z;
    // To within one frame: the frame in which the freeze runs out is still slowed.
    EXPECT_NEAR(walked, c.expectDistance, 0.5 * dt + 1e-3);
    // The visual is told of each freezing hit, also during a freeze, but of the thaw only once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartFreeze"), static_cast<long>(c.hitsAt.size()));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndFreeze"), c.hitsAt.empty() ? 0 : 1);
  }
}

TEST_F(EnemyTest, TheLastWaypointIsAnEscapeReportedOnceWithTheVisualRemoved) {
  std::vector<std::string> calls;
  auto e = Make(std::make_unique<RecordingEnemyView>(calls));
  // The path is 10 units long, so 12 s leave about 20 ticks after the escape in which a repeated
  // report would show.
  Walk(*e, 12, 0.1);
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(e->position(), glm::vec3(2, 0, 8));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RemoveFromGame"), 1);
  // The tick of the escape still places the visual, later ticks do nothing.
  const auto remove = std::find(calls.begin(), calls.end(), "RemoveFromGame");
  ASSERT_NE(remove + 1, calls.end());
  EXPECT_EQ(*(remove + 1), "UpdatePosition");
  EXPECT_EQ(remove + 2, calls.end());
}

TEST_F(EnemyTest, HealthAtZeroIsDeathAndHitsOnTheDeadAreIgnored) {
  std::vector<std::string> calls;
  auto e = Make(std::make_unique<RecordingEnemyView>(calls));
  EXPECT_EQ(e->totalHealth(), 10);
  EXPECT_TRUE(e->TakeDamage(4, {}));
  EXPECT_FALSE(e->isDead());
  // 4 and 6 add up to exactly the 10 health. The killing hit still returns true; only a hit on an
  // enemy already dead returns false.
  EXPECT_TRUE(e->TakeDamage(6, {TowerProperties::Freeze}));
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(e->frostDuration(), 3.0f);  // the killing freeze hit still sets it
  EXPECT_FALSE(e->TakeDamage(5, {}));
  EXPECT_EQ(e->currentHealth(), 0);
  // The freeze reaches the visual before the damage of the same hit, the fatal call follows the
  // normal one, and the ignored third hit leaves no trace.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Populate", "TakeDamage", "StartFreeze", "TakeDamage", "TakeFatalDamage"}));
}

TEST_F(EnemyTest, ATerminatedEnemyStopsWithoutReporting) {
  std::vector<std::string> calls;
  auto e = Make(std::make_unique<RecordingEnemyView>(calls));
  e->SelfTerminate();
  const glm::vec3 at = e->position();
  Walk(*e, 1, 0.1);
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(e->position(), at);
  // Termination removes the visual without a fatal hit, and the missing UpdatePosition shows that
  // the later ticks did nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"Populate", "RemoveFromGame"}));
}

}  // namespace
}  // namespace bastivor::testing_battle
