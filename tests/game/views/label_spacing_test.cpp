#include "game/views/label_spacing.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "game/views/enemy_view.h"
#include "game/views/world_label.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

// Enemies in a bunch on the near edge of a field seen from above and behind, as the battlefield is.
class LabelSpacingTest : public testing_views::ViewSceneTest {
 protected:
  void SetUp() override {
    ViewSceneTest::SetUp();
    camera.SetVerticalFov(40.f);
    camera.SetViewportSize({540.f, 960.f});
    camera.SetPosition({0.f, 14.f, -9.f});
    camera.LookAt({0.f, 0.f, 3.f});
  }
  WorldLabel* Enemy(glm::vec3 at) {
    engine::SceneObject* o = Make("enemy_goblin", at);
    EXPECT_NE(o, nullptr);
    EnemyView* view = o ? o->GetComponent<EnemyView>() : nullptr;
    if (!view || !view->healthAmountText) return nullptr;
    view->Populate(99.9e6);
    return view->healthAmountText;
  }
  void Arrange(float seconds) { LabelSpacing::Arrange(camera, seconds); }

  engine::Camera camera;
};

TEST_F(LabelSpacingTest, InABunchOnlyTheNearestLabelShowsAndAClearOneStays) {
  WorldLabel* front = Enemy({0.f, 0.f, 0.f});
  WorldLabel* behind = Enemy({0.2f, 0.f, 0.3f});  // a step behind, its label over the front one's
  WorldLabel* apart = Enemy({4.f, 0.f, 6.f});     // elsewhere on the path
  ASSERT_TRUE(front && behind && apart);
  StepFor(0.6);
  Arrange(LabelSpacing::kFadeSeconds);
  EXPECT_FLOAT_EQ(front->spacingAlpha, 1.f);
  EXPECT_FLOAT_EQ(behind->spacingAlpha, 0.f);
  EXPECT_FLOAT_EQ(apart->spacingAlpha, 1.f);
  // A hidden label draws nothing; the others draw.
  engine::DrawList list;
  for (const WorldLabel* label : {front, behind, apart}) label->Emit(list, camera);
  EXPECT_EQ(list.worldTexts().size(), 2u);

  // A label a line's height away still reads as one smear with its neighbour: it gives way too.
  const float lineApart = front->height * 1.1f;
  behind->transform().SetPosition(front->transform().position() + camera.up() * lineApart + camera.forward() * 0.5f);
  Arrange(LabelSpacing::kFadeSeconds);
  EXPECT_FLOAT_EQ(behind->spacingAlpha, 0.f);

  // Walking clear, it fades back in over the fade time, not at once.
  behind->transform().SetPosition({-3.f, 0.f, 3.f});
  Arrange(LabelSpacing::kFadeSeconds * 0.5f);
  EXPECT_NEAR(behind->spacingAlpha, 0.5f, 1e-4f);
  Arrange(LabelSpacing::kFadeSeconds * 0.5f);
  EXPECT_FLOAT_EQ(behind->spacingAlpha, 1.f);
}

TEST_F(LabelSpacingTest, LabelsThatDoNotGiveWayAreLeftAloneAndCoverNobody) {
  WorldLabel* health = Enemy({0.f, 0.f, 0.3f});
  ASSERT_NE(health, nullptr);
  StepFor(0.6);
  // A gold number popping right over the enemy.
  engine::SceneObject* number = scene->CreateObject("GoldNumber");
  number->transform().SetPosition(health->transform().position() - camera.forward());
  auto* gold = number->AddComponent<WorldLabel>();
  gold->text = "+5";
  gold->height = health->height;
  Arrange(LabelSpacing::kFadeSeconds);
  EXPECT_FLOAT_EQ(health->spacingAlpha, 1.f);
  EXPECT_FLOAT_EQ(gold->spacingAlpha, 1.f);

  // An enemy whose label is empty (it is dying) shows at once when it has text again, and covers none.
  health->text.clear();
  WorldLabel* behind = Enemy({0.1f, 0.f, 0.5f});
  StepFor(0.6);
  Arrange(LabelSpacing::kFadeSeconds);
  EXPECT_FLOAT_EQ(behind->spacingAlpha, 1.f);
  EXPECT_FLOAT_EQ(health->spacingAlpha, 1.f);
}

}  // namespace
}  // namespace bastivor
