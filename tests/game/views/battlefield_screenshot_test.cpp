// The shipped battlefield drawn headless into a software surface: the meadow's ground fills the view,
// and a placed tower shows up where its build node is on the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/content/content_loader.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/software_canvas.h"
#include "game/views/battle_scene.h"
#include "game/views/mesh_part.h"
#include "game/views/tower_view_link.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

// Runs a real game with the shipped content and draws its views through a software renderer, so
// tests can read pixels and renderer statistics without a window. Frames() advances game and views
// together, and Shoot() draws the state they have reached.
class BattlefieldScreenshotTest : public testing_battle::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    content = app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    ASSERT_TRUE(content.config);
    std::string error;
    canvas = engine::sdl::SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    battle = std::make_unique<BattleScene>(content.visuals);
    game = std::make_unique<GameMain>(content.config);
    game->Create();
  }
  void TearDown() override {
    // Released in the reverse order of SetUp: the game goes while the views still exist, and both
    // go before the base fixture is torn down.
    game.reset();
    battle.reset();
    BattleTest::TearDown();
  }
  // Adds the battle's scene to the parts the base fixture steps, so that the views advance in the
  // same frames as the simulation.
  app::FrameStepper::Parts FrameParts() override {
    app::FrameStepper::Parts parts = BattleTest::FrameParts();
    parts.views = &battle->scene();
    return parts;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Returns the canvas as rows of four-byte pixels. Without a camera the test is marked failed and
  // nothing new is drawn.
  std::vector<std::uint8_t> Shoot() {
    engine::DrawList list;
    list.SetClearColor({0.2f, 0.3f, 0.2f, 1.f});
    const engine::Camera* camera = battle->Draw(list);
    EXPECT_NE(camera, nullptr);
    if (camera) canvas->renderer().Draw(list, *camera);
    return canvas->Pixels();
  }
  glm::ivec3 PixelAt(const std::vector<std::uint8_t>& px, glm::vec2 p) const {
    // Fractions are cut off, and p must lie on the canvas. On a canvas 540 wide, pixel (3, 2)
    // starts at byte (2 * 540 + 3) * 4 = 4332.
    const std::size_t i = (static_cast<std::size_t>(p.y) * canvas->width() + static_cast<std::size_t>(p.x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = MainCamera::GetMainCamera()->camera().WorldToScreen(world);
    return {s.x, s.y};
  }

  // Keeps the picture where BASTIVOR_KEEP_SCREENSHOT points, for a person to look at.
  void Keep(const char* name) {
    if (const char* dir = std::getenv("BASTIVOR_KEEP_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(canvas->SavePng(std::filesystem::path(dir) / name, error)) << error;
    }
  }

  app::ContentResult content;
  std::unique_ptr<engine::sdl::SoftwareCanvas> canvas;
  std::unique_ptr<BattleScene> battle;
};

TEST_F(BattlefieldScreenshotTest, GroundFillsTheViewAndAPlacedTowerStandsOnItsNode) {
  Frames(2);
  const glm::vec3 node = Builder().nodes()[3]->position();
  // A point a little above the node, where the tower's body will stand. It is worked out once, so
  // both pictures are compared at the same pixel.
  const glm::vec2 onNode = ScreenOf(node + glm::vec3(0, 0.6f, 0));
  const auto before = Shoot();

  // Ground colour over most of the battlefield, shaded by the sun.
  const glm::ivec3 ground = PixelAt(before, ScreenOf({-2.2f, 0, -3.f}));
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  int grassy = 0;
  // A pixel counts as ground when its three channel differences add up to less than 12:
  // differences of 4, 4 and 3 pass, 4, 4 and 4 do not. More than a quarter of the picture must
  // pass.
  for (std::size_t i = 0; i < before.size(); i += 4)
    grassy +=
        std::abs(before[i] - ground.r) + std::abs(before[i + 1] - ground.g) + std::abs(before[i + 2] - ground.b) < 12;
  EXPECT_GT(grassy, canvas->width() * canvas->height() / 4);

  // The three steps of a player's drop: take the tower out, drag it, let go. The ray starts 10
  // above the node and points straight down, so it meets the ground exactly there.
  Builder().OnDragOutTower(content.config->towerTemplates[0]);
  Builder().DragTower(GroundRay{{node.x, 10, node.z}, {0, -1, 0}}, 10);
  Builder().OnReleaseTower();
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  Frames(30);
  const auto after = Shoot();
  const glm::ivec3 was = PixelAt(before, onNode);
  const glm::ivec3 now = PixelAt(after, onNode);
  EXPECT_GT(std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b), 40)
      << "the tower's model should cover its node";
  Keep("battlefield.png");
}

TEST_F(BattlefieldScreenshotTest, ALiveBattleDrawsEnemiesTheirBarsAndNumbersAndTheShots) {
  const auto& towers = content.config->towerTemplates;
  // One node for each tower template, matched by index. With more than six templates this list has
  // to grow, or the loop reads past its end.
  const std::size_t nodes[] = {2, 3, 5, 10, 11, 15};
  Profile().Gold.AddCurrency(1e6);
  for (std::size_t i = 0; i < towers.size(); ++i) {
    const glm::vec3 node = Builder().nodes()[nodes[i]]->position();
    Builder().OnDragOutTower(towers[i]);
    Builder().DragTower(GroundRay{{node.x, 10, node.z}, {0, -1, 0}}, 10);
    Builder().OnReleaseTower();
  }
  ASSERT_EQ(BuildManager::AllTowers.size(), towers.size());
  // 540 frames leave time for enemies to appear and for the towers to fire.
  Frames(60 * 9);
  // Dropped at once, each in the frame it was dragged out in: no range circle may stay behind.
  for (const auto& placed : BuildManager::AllTowers) {
    const TowerView* view = dynamic_cast<TowerViewLink*>(placed->towerView())->view();
    EXPECT_NEAR(view->rangeIndicator->tint.a, 0.f, 1e-4f) << placed->towerTemplate()->UniqueID;
  }
  ASSERT_FALSE(Spawner().activeEnemies().empty());
  // Drawn for its statistics; the pixels are not used. LastFrameStats() describes this drawing, so
  // it must come first.
  Shoot();
  const engine::FrameStats& stats = canvas->renderer().LastFrameStats();
  // With 3 enemies the bound is 5, so at least 6 billboards are needed. The sizes are unsigned and
  // 2 * 0 - 1 would wrap to a huge number, so the check relies on the assertion above that there
  // are enemies.
  EXPECT_GT(stats.billboards, 2 * Spawner().activeEnemies().size() - 1);  // a back and a fill per bar
  EXPECT_GE(stats.worldTexts, Spawner().activeEnemies().size());
  EXPECT_GT(stats.trianglesDrawn, 500u);
  Keep("battle.png");
}

}  // namespace
}  // namespace bastivor
