/*
 * Checks how an enemy's view shows health, hits, freezing, movement, removal and death. The first
 * fixture spawns a goblin view in a scene without a battle; its tests call the view's methods
 * directly, then step frames so that the animations advance before bar, tints and scale are read.
 * The second fixture boots a battle and reaches the view through the enemy's link, for what
 * depends on the configuration or on other objects in the scene. Scene handles, not raw pointers,
 * tell whether a view has been destroyed.
 */
#include "game/views/enemy_view.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/views/death_particles_gold.h"
#include "game/views/enemy_health_bar_ui.h"
#include "game/views/enemy_view_link.h"
#include "game/views/mesh_part.h"
#include "game/views/particle_burst.h"
#include "game/views/view_math.h"
#include "game/views/world_label.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

class EnemyViewTest : public testing_views::ViewSceneTest {
 protected:
  void SetUp() override {
    ViewSceneTest::SetUp();
    object = Make("enemy_goblin", {1, 0, 2});
    view = object->GetComponent<EnemyView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->healthbar, nullptr);
    ASSERT_NE(view->healthAmountText, nullptr);
    view->Populate(100);
    // Runs 36 frames of 1/60 s so that the bar's fade-in is over and the tests start from a
    // settled view at full health.
    StepFor(0.6);
  }
  engine::SceneObject* object = nullptr;
  EnemyView* view = nullptr;
};

TEST(EnemyViewHealthText, FollowsTheRulesForFractionsAndZero) {
  struct Case {
    double health;
    std::string text;
  };
  // A remainder below 1 still reads "1", so an enemy that is alive does not show 0; zero and
  // overkill give no text.
  const std::vector<Case> cases = {{250, "250"}, {1, "1"}, {0.4, "1"}, {0.001, "1"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) EXPECT_EQ(EnemyView::HealthText(c.health), c.text) << c.health;
}

TEST_F(EnemyViewTest, HealthBarFillFollowsTheHealthAndPopsOnEveryHit) {
  EXPECT_FLOAT_EQ(view->healthbar->fillAmount, 1.f);
  EXPECT_EQ(view->healthAmountText->text, "100");
  EXPECT_NEAR(view->healthbar->alpha, 1.f, 1e-5f);  // faded in when it appeared

  // The first argument is the health left, not the loss: 25 of 100 makes the fill aim for 0.25.
  view->TakeDamage(25, 100);
  // One short frame catches fill and scale midway; the 0.3 s after it let both settle.
  Step(0.03);
  EXPECT_GT(view->healthbar->fillAmount, 0.25f);  // eases there
  EXPECT_GT(std::abs(view->healthbar->transform().localScale().x - 1.f), 0.01f);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(view->healthbar->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(view->healthbar->transform().localScale().x, 1.f);
  EXPECT_EQ(view->healthAmountText->text, "25");

  view->TakeDamage(-20, 100);  // overkill: an empty bar and no number
  StepFor(0.3);
  EXPECT_FLOAT_EQ(view->healthbar->fillAmount, 0.f);
  EXPECT_EQ(view->healthAmountText->text, "");
}

// Every part of the goblin's model but its shadow, and the shadow.
void Parts(const engine::SceneObject& o, std::vector<MeshPart*>& body, MeshPart*& shadow) {
  std::vector<MeshPart*> here;
  o.GetComponents(here);
  // Both arms are references to a pointer, the shadow variable or the slot emplace_back has just
  // added, so one assignment serves either case.
  for (MeshPart* p : here) (o.name() == EnemyView::kShadow ? shadow : body.emplace_back(p)) = p;
  for (std::size_t i = 0; i < o.childCount(); ++i) Parts(*o.GetChild(i), body, shadow);
}

TEST_F(EnemyViewTest, AHitLightsTheModelUpForAMomentButNotItsShadow) {
  std::vector<MeshPart*> body;
  MeshPart* shadow = nullptr;
  Parts(*object, body, shadow);
  // An empty list would let the loops over the parts pass without checking anything.
  ASSERT_GE(body.size(), 4u);
  ASSERT_NE(shadow, nullptr);
  const engine::Color shadowTint = shadow->tint;

  view->TakeDamage(60, 100);
  EXPECT_FLOAT_EQ(view->flash(), 1.f);
  for (MeshPart* p : body) EXPECT_FLOAT_EQ(p->tint.r, 1.f + EnemyView::kFlashBoost);
  EXPECT_EQ(shadow->tint.r, shadowTint.r);
  // Three frames in, the flash is partly faded; nine more, 0.2 s in all, end it.
  StepFor(0.05);
  EXPECT_GT(view->flash(), 0.f);
  EXPECT_LT(view->flash(), 1.f);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(view->flash(), 0.f);
  for (MeshPart* p : body) EXPECT_FLOAT_EQ(p->tint.r, 1.f);

  // A removal mid-flash puts the colours back at once.
  view->TakeDamage(30, 100);
  // No frame runs between the hit and the removal, so the removal itself has to reset the tints.
  view->RemoveFromGame();
  for (MeshPart* p : body) EXPECT_FLOAT_EQ(p->tint.r, 1.f);
}

TEST_F(EnemyViewTest, FreezeTintsTheBarAndTheThawRestoresIt) {
  EXPECT_EQ(view->healthbar->fillColor, view->defaultHealthBar);
  view->StartFreeze();
  EXPECT_EQ(view->healthbar->fillColor, view->slowedHealthBar);
  EXPECT_GT(view->slowedHealthBar.b, view->slowedHealthBar.g);  // blue
  view->EndFreeze();
  EXPECT_EQ(view->healthbar->fillColor, view->defaultHealthBar);
}

TEST_F(EnemyViewTest, FollowsTheBodyAndTurnsATenthOfTheWayPerCall) {
  EXPECT_NEAR(ViewMath::HeadingDegrees(view->enemyTransform->rotation()), 180.f, 0.01f);  // faces the player
  view->UpdatePosition({2, 0, 2}, {2, 0, 2});                                             // arrived: no turn
  EXPECT_EQ(view->transform().position(), glm::vec3(2, 0, 2));
  // 180 and -180 degrees are the same heading, so the sign is dropped.
  EXPECT_NEAR(std::abs(ViewMath::HeadingDegrees(view->enemyTransform->rotation())), 180.f, 0.01f);
  // Each call leaves nine tenths of the remaining angle: after 80 calls the 90 degrees still to
  // turn are down to about 0.02, well inside the tolerance.
  for (int i = 0; i < 80; ++i) view->UpdatePosition({2, 0, 2}, {5, 0, 2});
  EXPECT_NEAR(ViewMath::HeadingDegrees(view->enemyTransform->rotation()), 90.f, 0.5f);
}

TEST_F(EnemyViewTest, RemovalPopsShrinksAndDestroysTheViewASecondLater) {
  // Taken while the object lives: once the view is destroyed, the fixture's raw pointers dangle
  // and only the handle may be asked.
  const engine::SceneHandle handle = object->Handle();
  const float rest = view->enemyTransform->localScale().x;  // the model's own size in its template
  view->RemoveFromGame();
  EXPECT_EQ(view->healthAmountText->text, "");
  Step(0.03);
  EXPECT_GT(std::abs(view->enemyTransform->localScale().x - rest), 0.05f);  // the pop
  // About 0.48 s after the removal the shrinking has not begun; at 0.78 s it is under way, and at
  // 1.08 s the object is gone.
  StepFor(0.45);
  EXPECT_NEAR(view->enemyTransform->localScale().x, rest, 1e-4f);  // waits at full size
  StepFor(0.3);
  EXPECT_LT(view->enemyTransform->localScale().x, 0.9f * rest);  // shrinking
  EXPECT_TRUE(handle.IsAlive());
  EXPECT_LT(view->healthbar->alpha, 0.01f);
  StepFor(0.3);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(EnemyViewTest, TheLinkLeavesARemovalToFinishAndDestroysAnyOtherView) {
  {
    EnemyViewLink link(view);
    // The link's destructor runs at the closing brace; after a removal it must leave the view
    // alone, or the shrinking would be cut off.
    link.RemoveFromGame();
  }
  Step();
  EXPECT_TRUE(object->Handle().IsAlive());  // still shrinking
  engine::SceneObject* other = Make("enemy_wolf");
  const engine::SceneHandle otherHandle = other->Handle();
  { EnemyViewLink link(other->GetComponent<EnemyView>()); }
  Step();
  EXPECT_FALSE(otherHandle.IsAlive());
}

class EnemyViewInBattleTest : public testing_views::BattleViewsTest {};

TEST_F(EnemyViewInBattleTest, WithoutInGameUiTheBarIsHiddenButStillFollowsDamage) {
  config->showInGameUI = false;
  // Enough health to outlive the tower's shots, so that an active enemy is left to inspect.
  enemy->baseHealth = 1e6;
  Boot();
  Place(tower, 1);
  ViewSeconds(3);
  ASSERT_FALSE(Spawner().activeEnemies().empty());
  Enemy* e = Spawner().activeEnemies().front();
  EnemyView* v = dynamic_cast<EnemyViewLink*>(e->view())->view();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->canvas->sceneObject().activeInHierarchy());
  v->TakeDamage(e->totalHealth() / 2, e->totalHealth());
  ViewSeconds(0.3);
  EXPECT_NEAR(v->healthbar->fillAmount, 0.5f, 1e-4f);
}

TEST_F(EnemyViewInBattleTest, AKillThrowsOneCoinPerWholeGoldUpToTen) {
  struct Case {
    double gold;
    int coins;
  };
  // Fractions are dropped and the result is held between 0 and 10: 3.7 gives 3, 250 gives 10 and
  // -1 gives 0.
  for (const Case& c : std::vector<Case>{{3.7, 3}, {0.5, 0}, {250, 10}, {10, 10}, {-1, 0}}) {
    EXPECT_EQ(DeathParticlesGold::CoinCount(c.gold), c.coins) << c.gold;
  }
  enemy->baseHealth = 1e6;  // lives through the tower's shots
  Boot();
  Place(tower, 1);
  ViewSeconds(3);
  ASSERT_FALSE(Spawner().activeEnemies().empty());
  EnemyView* view = dynamic_cast<EnemyViewLink*>(Spawner().activeEnemies().front()->view())->view();
  view->TakeFatalDamage(3.7);
  DeathParticlesGold* coins = nullptr;
  // The burst is a root object of its own, not a child of the enemy, so it can outlast the view
  // that threw it.
  for (engine::SceneObject* root : scene->roots()) {
    if (auto* found = root->GetComponent<DeathParticlesGold>()) coins = found;
  }
  ASSERT_NE(coins, nullptr);
  ASSERT_NE(coins->goldParticles, nullptr);
  EXPECT_EQ(coins->goldParticles->aliveCount(), 3u);
  EXPECT_TRUE(view->isRemoving());
  const engine::SceneHandle burst = coins->sceneObject().Handle();
  // Brackets the burst's lifetime of about five seconds: alive after 4.9 s, gone by 5.1 s.
  ViewSeconds(4.9);
  EXPECT_TRUE(burst.IsAlive());
  ViewSeconds(0.2);
  EXPECT_FALSE(burst.IsAlive());
}

}  // namespace
}  // namespace bastivor
