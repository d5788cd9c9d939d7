// The camera frames the shipped maps between the interface's bands on every supported screen shape,
// fits again on a new map and a new shape, and a tap at a node's picture still lands on that node.
#include "game/views/battlefield_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/economy/calc_utils.h"
#include "game/ui/hud/gold_per_seconds_ui.h"
#include "game/ui/hud_fixture.h"
#include "game/views/battle_scene.h"
#include "game/views/main_camera.h"

namespace bastivor {
namespace {

// The window shapes a player meets, the canvas each is laid out at, and the least share of the screen's
// height the first map's path spans there.
struct Shape {
  glm::vec2 window;
  glm::vec2 canvas;
  float pathShare;
};
const std::vector<Shape> kShapes{{{540.f, 960.f}, {540.f, 960.f}, 0.50f},    {{1080.f, 1920.f}, {540.f, 960.f}, 0.50f},
                                 {{1080.f, 2340.f}, {540.f, 1170.f}, 0.55f}, {{768.f, 1024.f}, {720.f, 960.f}, 0.45f},
                                 {{400.f, 1000.f}, {540.f, 1260.f}, 0.50f},  {{900.f, 700.f}, {1234.f, 960.f}, 0.45f}};

class BattlefieldFramingTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    content = app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    ASSERT_TRUE(content.config);
    config = std::make_shared<GameConfigTemplate>(*content.config);
    battle = std::make_unique<BattleScene>(content.visuals);
    BootWithInterface();
    Frame();
    ASSERT_NE(MainCamera::GetMainCamera(), nullptr);
  }
  void TearDown() override {
    game.reset();
    battle.reset();
    HudTest::TearDown();
  }
  // A frame as the game window runs it: the game, the views, the interface.
  void Frame() {
    Step();
    battle->Update();
    battle->EndFrame();
  }
  void ShowMap(std::int32_t index) {
    Profile().currentMap = index;
    Builder().SpawnNewMap();
    Frame();
    ASSERT_EQ(Builder().currentMap(), content.config->mapTemplates[static_cast<std::size_t>(index)].get());
  }
  const engine::Camera& Camera() const { return MainCamera::GetMainCamera()->camera(); }
  glm::vec2 Screen(glm::vec3 world) const {
    const glm::vec3 s = Camera().WorldToScreen(world);
    EXPECT_GT(s.z, 0.f) << "behind the camera";
    return {s.x, s.y};
  }
  // Every node (and a tower's top on it) and every waypoint is on the battlefield's part of the screen,
  // under the banner and the boost bar along its top.
  // Every overlay of the battlefield shown at once: the banner slid in, a stage reward waiting, the
  // boost bar.
  void ShowOverlays() {
    Widget<GoldPerSecondsUI>(InterfaceScene::kBanner)->OnPopIn(123456789.0, 35, true);
    GameMain::SpawnManager->maximumLevel = 35;
    StepFor(0.5);  // the banner slides in; the reward notices the stage
  }
  void ExpectFramed(const engine::ScreenRect& field) {
    if (!Find("ClaimButton")->activeInHierarchy()) ShowOverlays();
    std::vector<engine::ScreenRect> overlays;
    for (const char* name : {InterfaceScene::kBanner, "ClaimButton", "BoostBar"}) {
      if (Find(name) && Find(name)->activeInHierarchy()) overlays.push_back(RectOf(name));
    }
    ASSERT_EQ(overlays.size(), 3u) << "the banner, the stage reward and the boost bar are shown";
    const MapTemplate& map = *Builder().currentMap();
    std::vector<glm::vec3> points = map.Waypoints;
    for (const glm::vec3& node : map.BuildNodesParent) {
      points.push_back(node);
      points.push_back(node + glm::vec3(0.f, 2.f, 0.f));
    }
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : points) {
      const glm::vec2 s = Screen(p);
      low = glm::min(low, s);
      high = glm::max(high, s);
      EXPECT_TRUE(s.x >= field.x && s.x <= field.x + field.width && s.y >= field.y && s.y <= field.y + field.height)
          << "(" << p.x << ", " << p.y << ", " << p.z << ") is seen at (" << s.x << ", " << s.y << ")";
      for (const engine::ScreenRect& o : overlays) {
        EXPECT_FALSE(s.x >= o.x && s.x <= o.x + o.width && s.y >= o.y && s.y <= o.y + o.height)
            << "(" << p.x << ", " << p.y << ", " << p.z << ") is under an overlay at (" << s.x << ", " << s.y << ")";
      }
    }
    // Not lost in the middle: the map spans most of the area along one side or the other (the area
    // reaches the screen's edges, so the margins round the nodes take a little more of it).
    EXPECT_TRUE(high.x - low.x > 0.78f * field.width || high.y - low.y > 0.78f * field.height)
        << "the map takes " << high.x - low.x << " x " << high.y - low.y << " of " << field.width << " x "
        << field.height;
  }

  app::ContentResult content;
  std::unique_ptr<BattleScene> battle;
};

TEST_F(BattlefieldFramingTest, EveryMapFitsTheBattlefieldAreaOnEveryScreenShape) {
  ASSERT_EQ(content.config->mapTemplates.size(), 3u);
  for (const Shape& shape : kShapes) {
    engine::UiScreen::FitWindow(shape.window);
    ASSERT_EQ(engine::UiScreen::size(), shape.canvas);
    for (std::int32_t map = 0; map < 3; ++map) {
      SCOPED_TRACE(testing::Message() << shape.window.x << "x" << shape.window.y << ", map " << map);
      ShowMap(map);
      if (map == 0) {
        float top = 1e9f, bottom = -1e9f;
        for (const glm::vec3& waypoint : Builder().currentMap()->Waypoints) {
          top = std::min(top, Screen(waypoint).y);
          bottom = std::max(bottom, Screen(waypoint).y);
        }
        RecordProperty("share", std::to_string((bottom - top) / shape.canvas.y));
        EXPECT_GE((bottom - top) / shape.canvas.y, shape.pathShare)
            << "the path spans " << bottom - top << " of " << shape.canvas.y;
      }
      EXPECT_EQ(Camera().viewportSize(), engine::UiScreen::size());
      // Behind and above the near edge, looking towards +z and down at 50 to 60 degrees.
      const glm::vec3 forward = Camera().forward();
      const float down = glm::degrees(std::asin(-forward.y));
      EXPECT_GE(down, 50.f);
      EXPECT_LE(down, 60.f);
      EXPECT_GT(forward.z, 0.f);
      EXPECT_NEAR(forward.x, 0.f, 1e-4f);
      EXPECT_LT(Camera().position().z, -8.f);
      ExpectFramed(RectOf(InterfaceScene::kBattlefieldView));

      // A tap at a node's picture goes through the ground at the node.
      for (const auto& node : Builder().nodes()) {
        const engine::Ray ray = Camera().ScreenPointToRay(Screen(node->position()));
        ASSERT_LT(ray.direction.y, 0.f);
        const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        EXPECT_LT(glm::distance(hit, node->position()), 0.01f);
      }
    }
  }
}

TEST_F(BattlefieldFramingTest, APrestigeIntoANewWorldFitsTheCameraToItsMap) {
  engine::UiScreen::FitWindow({1080.f, 2340.f});
  Frame();
  const glm::vec3 before = Camera().position();
  const MapTemplate* first = Builder().currentMap();
  Profile().Gold.AddCurrency(CalcUtils::MinimumPrestigeCurrency);  // earned in this world
  game->DoPrestige(false);
  Frame();
  ASSERT_NE(Builder().currentMap(), first);
  EXPECT_NE(Camera().position(), before);
  ExpectFramed(RectOf(InterfaceScene::kBattlefieldView));
}

TEST_F(BattlefieldFramingTest, ANewScreenShapeFitsAgainAndTheListenerFollowsTheCamera) {
  auto speakers = std::make_shared<engine::SilentAudioBackend>();
  engine::Audio::SetBackend(speakers);
  const glm::vec3 tall = [&] {
    engine::UiScreen::FitWindow({1080.f, 2340.f});
    Frame();
    return Camera().position();
  }();
  engine::UiScreen::FitWindow({768.f, 1024.f});
  Frame();
  // A shorter battlefield band: the camera backs off to keep the whole map in it.
  EXPECT_LT(Camera().position().z, tall.z);
  ExpectFramed(RectOf(InterfaceScene::kBattlefieldView));
  // Heard from where the view's centre meets the ground, facing the camera's way.
  const engine::Ray centre = Camera().ScreenPointToRay(Camera().viewportSize() * 0.5f);
  const glm::vec3 ground = centre.origin + centre.direction * (-centre.origin.y / centre.direction.y);
  EXPECT_LT(glm::distance(speakers->ListenerPosition(), ground), 1e-3f);
  EXPECT_LT(glm::distance(speakers->ListenerForward(), Camera().forward()), 1e-5f);
  engine::Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace bastivor
