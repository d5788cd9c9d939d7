/*
 * Checks what a tower's shot does on impact: whom a splash or a single hit reaches, when a lobbed
 * or homing shot arrives, and what a freeze or a stage-ending kill sets off. The fixture puts
 * motionless enemies at chosen distances along the path. Most tests build a shot directly and
 * either call HitSomething, so that it lands where it was created, or step it frame by frame until
 * it arrives. The last test instead runs a whole battle, with recording hooks that count the
 * sounds, effects and view calls.
 */
#include "game/battle/tower_projectile.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/battle/battle_audio_hook.h"
#include "game/battle/battle_view_factory.h"
#include "game/battle/build_node.h"
#include "game/battle/tower.h"
#include "support/battle_hooks_scope.h"

namespace bastivor::testing_battle {
namespace {

class CountingAudio : public BattleAudioHook {
 public:
  void PlayAudio(const std::string& clip, const glm::vec3&) override { clips.push_back(clip); }
  void PlayTowerDown() override { clips.push_back("tower down"); }
  std::vector<std::string> clips;
};

// The counts live on the factory because views are handed over as unique_ptr and may be gone
// before a test reads them. Each ShotView keeps a reference back, so the factory must outlive any
// view still being called.
class CountingFactory : public BattleViewFactory {
 public:
  struct ShotView : ProjectileViewHook {
    explicit ShotView(CountingFactory& f) : factory(f) {}
    void NewPosition(const glm::vec3&, const glm::vec3&) override {}
    void Jump(const glm::vec3&, float, float) override { ++factory.jumps; }
    void Delete() override { ++factory.deletes; }
    CountingFactory& factory;
  };
  struct QuietTowerView : TowerViewHook {
    void SetOwner(Tower*) override {}
    void Populate(float, bool) override {}
    void TrackTarget(const Enemy*) override {}
    void OnLevelUp() override {}
    void HideRadius() override {}
    void OnDrop() override {}
    void MoveTo(const glm::vec3&) override {}
    std::optional<glm::vec3> MuzzlePosition() const override { return std::nullopt; }
  };
  std::unique_ptr<EnemyViewHook> CreateEnemyView(const std::string&, const glm::vec3&) override { return nullptr; }
  std::unique_ptr<TowerViewHook> CreateTowerView(const std::string&, const glm::vec3&) override {
    return std::make_unique<QuietTowerView>();
  }
  std::unique_ptr<ProjectileViewHook> CreateProjectileView(const std::string&, const glm::vec3&) override {
    return std::make_unique<ShotView>(*this);
  }
  std::unique_ptr<BuildNodeViewHook> CreateBuildNodeView(const std::string&, const glm::vec3&) override {
    return nullptr;
  }
  void SpawnEffect(const std::string& id, const glm::vec3&) override { effects.push_back(id); }
  void ShowGoldNumber(const std::string&, const glm::vec3&, const std::string& text) override {
    goldTexts.push_back(text);
  }
  int jumps = 0;
  int deletes = 0;
  std::vector<std::string> effects;
  std::vector<std::string> goldTexts;
};

// Enemies stand on the path along x where they have walked to; shots come from a tower at the origin.
class TowerProjectileTest : public BattleTest {
 protected:
  // Zero speed leaves MoveDistance as the way an enemy gets anywhere, and 100 health lets it
  // survive a 30-damage hit. Tests adjust the templates further and then call Boot themselves.
  void SetUp() override {
    BattleTest::SetUp();
    enemy->baseSpeed = 0;
    enemy->baseHealth = 100;
    tower->hitSFX = "thud";
    tower->ImpactParticles = "puff";
  }
  // Relies on the spawner appending new enemies at the back. Walking starts at x = -10, so 8
  // walked means x = -2.
  Enemy& SpawnAt(float walked) {
    Spawner().SpawnEnemy(enemy);
    Enemy& e = *Spawner().activeEnemies().back();
    e.MoveDistance(walked);
    return e;
  }
  std::unique_ptr<Tower> MakeTower() { return std::make_unique<Tower>(tower, node_, 0, 1); }
  // The clock moves before the tick so that the shot sees this frame's time. The spawner is not
  // ticked, so enemies stay put.
  static void Step(TowerProjectile& p, double dt = 1.0 / 60) {
    engine::Time::Advance(dt);
    p.Tick();
  }

  BuildNode node_{{0, 0, 0}};
};

TEST_F(TowerProjectileTest, ASplashHurtsEveryoneWithinTheRadiusBoundaryIncludedAndNoOneBeyond) {
  tower->SplashRadius = 1;
  Boot();
  struct Case {
    float walked;  // impact at x = -2, i.e. 8 walked
    bool hurt;
  };
  // With radius 1 around x = -2, walking 7 or 9 ends exactly 1 away, at x = -3 or -1, and still
  // counts; 6.99 and 9.01 end 1.01 away and do not.
  const std::vector<Case> cases = {{8, true}, {7.5f, true}, {7, true}, {9, true}, {6.99f, false}, {9.01f, false}};
  std::vector<Enemy*> enemies;
  for (const Case& c : cases) enemies.push_back(&SpawnAt(c.walked));
  auto t = MakeTower();
  // Stands at x = -8, 6 units from the impact: with a splash, being the target earns no damage by
  // itself.
  Enemy& outsideTarget = SpawnAt(2);  // the shot's own target, far from the impact
  TowerProjectile shot(t.get(), {-2, 0, 0}, &outsideTarget, tower, 30);
  shot.HitSomething();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].walked);
    EXPECT_EQ(enemies[i]->currentHealth(), cases[i].hurt ? enemies[i]->totalHealth() - 30 : enemies[i]->totalHealth());
  }
  EXPECT_EQ(outsideTarget.currentHealth(), outsideTarget.totalHealth());
}

TEST_F(TowerProjectileTest, AShotWithoutSplashHurtsItsTargetWhereverItNowIs) {
  Boot();
  Enemy& target = SpawnAt(8);
  Enemy& bystander = SpawnAt(8);
  auto t = MakeTower();
  TowerProjectile shot(t.get(), {0, 0, 0}, &target, tower, 30);
  // Moves the target from x = -2 to x = 8, while the bystander stays at the old spot and must not
  // be hit in its place.
  target.MoveDistance(10);  // far from the aim point
  shot.HitSomething();
  EXPECT_EQ(target.currentHealth(), target.totalHealth() - 30);
  EXPECT_EQ(bystander.currentHealth(), bystander.totalHealth());
}

TEST_F(TowerProjectileTest, ALobbedShotLandsWhenItsFlightTimeIsUp) {
  tower->TrackTarget = false;
  tower->ProjectileSpeed = 1;
  Boot();
  Enemy& target = SpawnAt(8);  // 2 units from the muzzle
  auto t = MakeTower();
  TowerProjectile shot(t.get(), {0, 0, 0}, &target, tower, 30);
  const double dt = 1.0 / 60;
  int frames = 0;
  // The cap of 300 frames, 5 seconds, ends the loop if the shot never lands.
  while (target.currentHealth() == target.totalHealth() && frames < 300) {
    Step(shot, dt);
    ++frames;
  }
  // 2 units at speed 1 take 2 seconds, give or take the frame in which the shot lands.
  EXPECT_NEAR(frames * dt, 2.0, dt + 1e-6);
  EXPECT_TRUE(shot.isFinished());
}

TEST_F(TowerProjectileTest, AHomingShotFollowsItsTargetAndASecondShotAtTheFallenFindsNothing) {
  tower->ProjectileSpeed = 5;
  Boot();
  // One 30-damage shot is now enough to kill.
  enemy->baseHealth = 30;
  Enemy& target = SpawnAt(8);
  auto t = MakeTower();
  TowerProjectile first(t.get(), {0, 0, 0}, &target, tower, 30);
  // Starts one unit aside, so it has about 2.24 units to fly against 2 and arrives after the first
  // shot has killed.
  TowerProjectile second(t.get(), {0, 0, 1}, &target, tower, 30);
  int kills = 0;
  auto sub = SpawnManager::OnEnemyKilled.Subscribe([&](Enemy&) { ++kills; });
  for (int i = 0; i < 120 && !(first.isFinished() && second.isFinished()); ++i) {
    Step(first);
    Step(second);
  }
  EXPECT_TRUE(first.isFinished());
  EXPECT_TRUE(second.isFinished());
  EXPECT_TRUE(target.isDead());
  EXPECT_EQ(kills, 1);
  // The late shot still flies to where the enemy fell. One frame at speed 5 covers about 0.083
  // units, hence the tolerance of 0.1.
  EXPECT_NEAR(glm::distance(second.position(), target.position()), 0, 0.1);
}

TEST_F(TowerProjectileTest, FreezingTowersFreezeWithEveryHitSplashIncluded) {
  tower->TowerProperties = {TowerProperties::Freeze};
  tower->SplashRadius = 1;
  Boot();
  Enemy& a = SpawnAt(8);
  Enemy& b = SpawnAt(8.5f);
  auto t = MakeTower();
  // Damage of 1 leaves both enemies alive to be frozen; b is 0.5 from the impact, inside the
  // radius.
  TowerProjectile shot(t.get(), {-2, 0, 0}, &a, tower, 1);
  shot.HitSomething();
  EXPECT_EQ(a.frostDuration(), 3.0f);
  EXPECT_EQ(b.frostDuration(), 3.0f);
}

// A splash that kills the stage's last enemies ends the stage once and plays its effects once.
TEST_F(TowerProjectileTest, ASplashThatEndsTheStageEndsItOnceAndPlaysItsEffectsOnce) {
  CountingFactory factory;
  CountingAudio audio;
  // Declared after the factory and the audio, so it is destroyed before the objects it points to.
  const testing_support::BattleHooksScope hooks({.views = &factory, .audio = &audio});
  tower->TowerProjectileView = "shot";
  tower->SplashRadius = 2;
  tower->TrackTarget = false;
  tower->ProjectileSpeed = 4;
  tower->BaseDamage = 1000;
  // A cooldown of 2 seconds: the second shot could not leave before 4 s, after the test's 3.1 s
  // are over.
  tower->AttacksPerSecond = 0.5f;
  enemy->minAmount = enemy->maxAmount = 1;
  enemy->spawnDelay = 0;
  config->spawnerDelayBeweenWaves = 0;
  // The template is replaced by a copy first, so the new waypoints do not leak into other holders
  // of the original. The copy is created non-const, which makes casting away const below legal.
  config->mapTemplates[0] = std::make_shared<MapTemplate>(*config->mapTemplates[0]);
  std::const_pointer_cast<MapTemplate>(config->mapTemplates[0])->Waypoints = {{0, 0, 0}, {0, 0, 0.01f}, {30, 0, 0}};
  Boot();
  Place(tower, 1);  // at (0,0,2), 2 units from the spawn point
  int completed = 0;
  auto sub = SpawnManager::OnCompletedStage.Subscribe([&](double, std::int64_t, bool ok) {
    ++completed;
    EXPECT_TRUE(ok);
  });
  // Three one-enemy groups a second apart, all standing at the spawn point; the tower's first shot
  // leaves at 2 s.
  RunSeconds(2.1, 0.1);
  ASSERT_EQ(Spawner().activeEnemies().size(), 3u);
  ASSERT_EQ(BuildManager::AllTowers[0]->myProjectiles().size(), 1u);
  // Drops whatever placing and spawning recorded, leaving just what the impact causes.
  factory.effects.clear();
  audio.clips.clear();
  // The shot needs 0.5 s for 2 units at speed 4, so it lands well within this second.
  RunSeconds(1, 0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Spawner().currentLevel, 2);
  EXPECT_EQ(log.Count("Spawning level 2!"), 1u);
  EXPECT_EQ(factory.effects, std::vector<std::string>{"puff"});
  EXPECT_EQ(std::count(audio.clips.begin(), audio.clips.end(), "thud"), 1);
  EXPECT_EQ(factory.deletes, 1);
  EXPECT_EQ(factory.jumps, 1);
  // One gold text for each of the three kills, unlike the effect and the sound, which belong to
  // the single impact.
  EXPECT_EQ(factory.goldTexts.size(), 3u);
}

}  // namespace
}  // namespace bastivor::testing_battle
