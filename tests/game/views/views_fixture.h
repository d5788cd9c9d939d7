// Scenes for the view tests: the shipped visual templates loaded once, a scene stepped by the game
// window's own frame stepper, and a battle with the view factory installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/content/visual_template_loader.h"
#include "app/session/frame_stepper.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_fixture.h"
#include "game/views/battle_views.h"
#include "game/views/camera_shake.h"
#include "game/views/main_camera.h"
#include "game/views/view_behaviours.h"
#include "game/views/visual_library.h"

namespace bastivor::testing_views {

inline std::shared_ptr<const VisualTemplateSet> ShippedTemplates() {
  static const std::shared_ptr<const VisualTemplateSet> templates = [] {
    std::vector<app::ContentProblem> problems, warnings;
    app::VisualTemplateLoader loader(problems, warnings);
    auto set = loader.LoadFolder(std::string(BASTIVOR_SOURCE_DATA_DIR) + "/templates", "data/templates");
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    return set;
  }();
  return templates;
}

// A scene of views alone: no battle, no configuration.
class ViewSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Tweens::KillAll();
    ViewBehaviours::Register();
    VisualLibrary::Publish(ShippedTemplates());
    scene = std::make_unique<engine::Scene>("Views");
  }
  void TearDown() override {
    scene.reset();
    engine::Tweens::KillAll();
    VisualLibrary::Clear();
  }

  engine::SceneObject* Make(const std::string& id, glm::vec3 position = glm::vec3(0.f)) {
    const engine::VisualTemplate* visual = VisualLibrary::Find(id);
    EXPECT_NE(visual, nullptr) << id;
    return visual ? scene->Instantiate(*visual, position) : nullptr;
  }
  void Step(double dt = 1.0 / 60) {
    app::FrameStepper::Parts parts;
    parts.views = scene.get();
    app::FrameStepper(std::move(parts)).Step(dt);
  }
  void StepFor(double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  std::unique_ptr<engine::Scene> scene;
};

// The small battle of the battle tests, seen through the shipped models, camera and effects.
class BattleViewsTest : public testing_battle::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    engine::Tweens::KillAll();
    VisualLibrary::Publish(ShippedTemplates());
    scene = std::make_unique<engine::Scene>("Battle");
    views = std::make_unique<BattleViews>(*scene);
    views->Install();
    views->BuildStage();
    tower->TowerView = "tower_archer";
    tower->TowerProjectileView = "projectile_arrow";
    tower->ImpactParticles = "fx_arrow_hit";
    enemy->enemyView = "enemy_goblin";
    config->buildNode = "build_node";
    config->deathParticles = "fx_gold_burst";
    config->goldNumberUI = "ui_gold_number";
    auto map = testing_battle::MakeStraightMap("straight");
    map->visualTemplate = "map_meadow";
    config->mapTemplates = {map};
  }
  void TearDown() override {
    game.reset();  // the battle lets go of its views first, as the game does when it ends
    views.reset();
    scene.reset();
    engine::Tweens::KillAll();
    VisualLibrary::Clear();
    BattleTest::TearDown();
  }

  app::FrameStepper::Parts FrameParts() override {
    app::FrameStepper::Parts parts = BattleTest::FrameParts();
    parts.views = scene.get();
    return parts;
  }
  void ViewFrame(double dt = 1.0 / 60) { Frame(dt); }
  void ViewSeconds(double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) ViewFrame(dt);
  }

  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<BattleViews> views;
};

}  // namespace bastivor::testing_views
