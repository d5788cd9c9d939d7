// The small pieces of the battlefield: gold numbers, effect clean-up, shots, the spinner.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "game/views/damage_number_ui.h"
#include "game/views/particle_burst.h"
#include "game/views/particle_clean_up.h"
#include "game/views/rotate.h"
#include "game/views/tower_projectile_view.h"
#include "game/views/view_math.h"
#include "game/views/world_label.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

using BattlefieldEffectsTest = testing_views::ViewSceneTest;

TEST_F(BattlefieldEffectsTest, AGoldNumberRisesFadesAndGoesAfterASecond) {
  engine::SceneObject* object = Make("ui_gold_number", {0, 1, 0});
  auto* number = object->GetComponent<DamageNumberUI>();
  ASSERT_NE(number, nullptr);
  ASSERT_NE(number->numberText, nullptr);
  // The number destroys its own object, after which the raw pointers dangle. The handle can still
  // be asked whether the object is alive.
  const engine::SceneHandle handle = object->Handle();
  number->Populate("+12");
  EXPECT_EQ(number->numberText->text, "+12");

  // The checks fall at 0.45, 0.5, 0.75, 0.95 and 1.05 seconds. The number is opaque until 0.5,
  // invisible by 0.75, and its object lives on until one second has passed. Meanwhile it climbs
  // from y = 1 to about 1.5.
  StepFor(0.45);
  EXPECT_FLOAT_EQ(number->numberText->alpha, 1.f);  // the fade waits half a second
  StepFor(0.05);
  const float halfway = object->transform().position().y;
  EXPECT_GT(halfway, 1.2f);
  EXPECT_LT(halfway, 1.5f);
  StepFor(0.25);
  EXPECT_NEAR(number->numberText->alpha, 0.f, 1e-4f);
  StepFor(0.2);
  EXPECT_TRUE(handle.IsAlive());
  EXPECT_NEAR(object->transform().position().y, 1.5f, 0.02f);
  StepFor(0.1);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(BattlefieldEffectsTest, ImpactEffectsPlayAtOnceAndAreCleanedUpAfterTenSeconds) {
  engine::SceneObject* object = Make("fx_shell_blast", {1, 0.2f, 1});
  auto* burst = object->GetComponent<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(object->GetComponent<ParticleCleanUp>(), nullptr);
  EXPECT_EQ(burst->aliveCount(), 26u);
  const engine::SceneHandle handle = object->Handle();
  StepFor(2);
  EXPECT_FALSE(burst->isPlaying());  // the sparks are gone long before the object
  // 2 + 7.9 = 9.9 seconds, just before the clean-up; the next 0.2 carries the clock to 10.1, just
  // past it.
  StepFor(7.9);
  EXPECT_TRUE(handle.IsAlive());
  StepFor(0.2);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(BattlefieldEffectsTest, UnderReducedMotionABurstThrowsAQuarterOfItsParticles) {
  // The flag is on only while the object is made, and the count read afterwards is still the
  // reduced one: a burst settles its size at creation. The flag is global, so it has to be
  // switched back for the tests that follow.
  engine::Motion::SetReduced(true);
  engine::SceneObject* object = Make("fx_shell_blast", {1, 0.2f, 1});
  engine::Motion::SetReduced(false);
  auto* burst = object->GetComponent<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->aliveCount(), 7u) << "26 at full motion, rounded up";
  struct Count {
    int full, reduced;
  };
  engine::Motion::SetReduced(true);
  // A quarter, rounded up: 5 / 4 = 1.25 gives 2 and 26 / 4 = 6.5 gives 7, so a burst of one
  // particle keeps it. Zero and negative counts come back unchanged.
  for (const Count& c : std::vector<Count>{{0, 0}, {1, 1}, {4, 1}, {5, 2}, {26, 7}, {-3, -3}}) {
    EXPECT_EQ(engine::Motion::Particles(c.full), c.reduced) << c.full;
  }
  engine::Motion::SetReduced(false);
  EXPECT_EQ(engine::Motion::Particles(26), 26);
}

TEST_F(BattlefieldEffectsTest, AHomingShotPointsAtItsTarget) {
  engine::SceneObject* object = Make("projectile_arrow");
  auto* shot = object->GetComponent<TowerProjectileView>();
  ASSERT_NE(shot, nullptr);
  struct Case {
    glm::vec3 position, target;
  };
  for (const Case& c :
       std::vector<Case>{{{0, 1, 0}, {3, 0, 4}}, {{2, 1.5f, -1}, {-2, 0, -1}}, {{0, 1, 0}, {0, 0, 0}}}) {
    shot->NewPosition(c.position, c.target);
    EXPECT_EQ(object->transform().position(), c.position);
    const glm::vec3 forward = object->transform().forward();
    // The dot product of two unit vectors is 1 only when they point the same way. The third case
    // aims straight down, parallel to the world's up axis, where a rotation built from a direction
    // and that axis has no unique answer.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(c.target - c.position)), 1.f, 1e-5f);
  }
  // Position and target coincide, so there is no direction to normalize. The expected heading (0,
  // -1, 0) is the one left by the last case of the loop, so that case has to stay last.
  shot->NewPosition({1, 1, 1}, {1, 1, 1});  // on its target: keeps the last heading
  EXPECT_NEAR(glm::dot(object->transform().forward(), glm::vec3(0, -1, 0)), 1.f, 1e-5f);
}

TEST_F(BattlefieldEffectsTest, ALobbedShellPeaksMidFlightAndLandsOnTime) {
  engine::SceneObject* object = Make("projectile_shell", {0, 0.5f, 0});
  auto* shell = object->GetComponent<TowerProjectileView>();
  shell->Jump({4, 0, 0}, 2.f, 1.f);
  float highest = 0.f;
  double peakTime = 0.0;
  // 100 steps of 0.01 cover the whole one-second flight. The shell starts 0.5 above its landing
  // height, so the arc is not symmetric and the peak is only expected near the middle.
  for (int i = 1; i <= 100; ++i) {
    Step(0.01);
    const glm::vec3 p = object->transform().position();
    // Straight across in x, so it lands with the simulated shot that moves linearly.
    EXPECT_NEAR(p.x, 4.f * std::min(i / 100.f, 1.f), 0.02f) << i;
    if (p.y > highest) {
      highest = p.y;
      peakTime = i / 100.0;
    }
  }
  EXPECT_NEAR(peakTime, 0.5, 0.06);
  EXPECT_GT(highest, 2.f);
  const glm::vec3 landed = object->transform().position();
  EXPECT_NEAR(landed.x, 4.f, 1e-3f);
  EXPECT_NEAR(landed.y, 0.f, 1e-3f);
  EXPECT_LT(object->transform().forward().y, -0.5f);  // nose down on the way in
}

TEST_F(BattlefieldEffectsTest, ASpinnerTurnsOnceASecondAboutItsForwardAxis) {
  engine::SceneObject* object = scene->CreateObject("Spinner");
  auto* spin = object->AddComponent<Rotate>();
  EXPECT_EQ(spin->_rotate, glm::vec3(0, 0, 360));
  StepFor(0.25);
  const glm::vec3 up = object->transform().up();
  // 360 degrees a second for 0.25 seconds is 90 degrees, which lays the up vector along x. The
  // absolute value accepts either sense of rotation, and the forward vector stays put because it
  // is the axis.
  EXPECT_NEAR(std::abs(up.x), 1.f, 0.05f);  // a quarter turn about z
  EXPECT_NEAR(glm::dot(object->transform().forward(), glm::vec3(0, 0, 1)), 1.f, 1e-4f);
}

}  // namespace
}  // namespace bastivor
