/*
 * Checks that the host builds the interface once, and that queued input reaches the interface or
 * the battlefield under it as frames run. The fixture's frame parts hand the host, the input queue
 * and the world camera to the stepper, so a test pushes events and then runs frames to have them
 * handled. The input tests first boot the game, mark the hints as seen, build the interface and
 * run a frame.
 */
#include "app/session/interface_host.h"

#include <vector>

#include "app/window/battlefield_sketch.h"
#include "engine/ui/collider.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/battle/battle_fixture.h"
#include "game/battle/spawn_manager.h"
#include "game/ui/interface_scene.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/tabbed_ui.h"

namespace bastivor::app {
namespace {

// Adds each tap it hears to a counter the test owns, which must outlive the last frame that can
// deliver one.
class TapCounter : public engine::Behaviour, public engine::ITapHandler {
 public:
  explicit TapCounter(int* taps) : taps_(taps) {}
  void OnTapped(const engine::TapEventData&) override { ++*taps_; }

 private:
  int* taps_;
};

class InterfaceHostTest : public testing_battle::BattleTest {
 protected:
  void TearDown() override {
    // The interface goes first, while what the base fixture tears down is still there.
    host.reset();
    BattleTest::TearDown();
  }
  glm::vec2 CentreOf(const char* name) {
    // Rectangles are read only after a layout pass, since no frame may have placed the widget yet.
    engine::UiLayout::Run();
    const engine::ScreenRect r = host->scene()
                                     .Find(InterfaceScene::kCanvas)
                                     ->FindDescendant(name)
                                     ->GetComponent<engine::RectTransform>()
                                     ->screenRect();
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
  }
  // A fresh profile's first hint is a modal dialog over the whole HUD; these tests play past it.
  void SkipTutorial() { Profile().tutorialSteps = {"DragTower", "DefeatMonsters", "UpgradeTowers", "Rating"}; }
  void TapAt(glm::vec2 at) {
    input.Push({engine::PointerPhase::Down, at});
    input.Push({engine::PointerPhase::Up, at});
  }
  app::FrameStepper::Parts FrameParts() override {
    app::FrameStepper::Parts parts = BattleTest::FrameParts();
    parts.interface = host.get();
    parts.pointer = &input;
    // The same camera ColliderUnder casts through, so a tap's ray meets the collider placed for
    // that point.
    parts.worldCamera = &camera;
    return parts;
  }
  // A collider on the ground under a screen point, so a world tap there would reach it.
  void ColliderUnder(glm::vec2 screen, int* taps) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Solves origin.y + t * direction.y = 0 for the ground plane: from height 10 with direction.y
    // -0.5, t is 20. The ray must not run level with the ground.
    const float t = -ray.origin.y / ray.direction.y;
    engine::SceneObject* o = world.CreateObject("Target");
    o->transform().SetPosition(ray.origin + ray.direction * t);
    o->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    o->AddComponent<TapCounter>(taps);
  }

  std::unique_ptr<InterfaceHost> host = std::make_unique<InterfaceHost>();
  engine::InputQueue input;
  engine::Scene world{"Battle"};
  const engine::Camera camera = BattlefieldSketch::StandardCamera();
};

TEST_F(InterfaceHostTest, BuildsOnceAfterStartUpHasAskedForIt) {
  // Made by hand rather than with Boot, so the host can be asked between construction and Create.
  game = std::make_unique<GameMain>(config);
  EXPECT_FALSE(host->BuildIfRequested(*game));  // not started yet
  game->Create();
  ASSERT_TRUE(host->BuildIfRequested(*game));
  const std::size_t objects = host->scene().objectCount();
  EXPECT_TRUE(host->BuildIfRequested(*game));
  // An unchanged object count shows that the second call reported success without building again.
  EXPECT_EQ(host->scene().objectCount(), objects);
  for (const char* name : {InterfaceScene::kBuildPanel, InterfaceScene::kTowerDetailsPanel, InterfaceScene::kTabBar}) {
    EXPECT_NE(host->scene().Find(InterfaceScene::kCanvas)->FindDescendant(name), nullptr) << name;
  }
}

TEST_F(InterfaceHostTest, RoutesPressesToTheInterfaceAndTheRestToTheBattlefield) {
  Boot();
  SkipTutorial();
  ASSERT_TRUE(host->BuildIfRequested(*game));
  Frame();
  int fieldTaps = 0, panelTaps = 0;
  ColliderUnder(CentreOf(InterfaceScene::kBattlefield), &fieldTaps);
  // Without a target under the panel, a count of zero taps would prove nothing.
  ColliderUnder(CentreOf(InterfaceScene::kBuildPanel), &panelTaps);

  TapAt(CentreOf(InterfaceScene::kBattlefield));
  TapAt(CentreOf(InterfaceScene::kBuildPanel));  // the panel takes it: nothing under it hears
  // Each release waits one frame after its press.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(fieldTaps, 1);
  EXPECT_EQ(panelTaps, 0);

  TapAt(CentreOf("ShopTab"));
  Frame();
  Frame();
  auto* tabs =
      host->scene().Find(InterfaceScene::kCanvas)->FindDescendant(InterfaceScene::kTabBar)->GetComponent<TabbedUI>();
  // Tabs count from zero, so 3 is the fourth one.
  EXPECT_EQ(tabs->CurrentTabIndex(), 3);
}

TEST_F(InterfaceHostTest, KeysReachTheInterfaceInTheFrameTheyArrive) {
  Boot();
  SkipTutorial();
  ASSERT_TRUE(host->BuildIfRequested(*game));
  Frame();
  auto* tabs =
      host->scene().Find(InterfaceScene::kCanvas)->FindDescendant(InterfaceScene::kTabBar)->GetComponent<TabbedUI>();
  input.PushKey({engine::Key::Digit4, 0.0});
  // One frame is enough here, where a tap needs a second for its release.
  Frame();
  EXPECT_EQ(tabs->CurrentTabIndex(), 3);
  EXPECT_TRUE(input.empty());
}

TEST_F(InterfaceHostTest, AClickWithinOneFrameStillHoldsTheStageButtonForAFrame) {
  Boot();
  SkipTutorial();
  ASSERT_TRUE(host->BuildIfRequested(*game));
  Frame();          // the stage display starts and listens
  Place(tower, 1);  // the battle runs, so stage changes take effect
  Spawner().maximumLevel = 5;
  // Raised by hand with the 5 set above, so that listeners hear of the stages now open.
  SpawnManager::OnChangeStage.Raise(1, 5);
  Frame();
  TapAt(CentreOf("NextButton"));  // press and release arrive together
  Frame();
  // The press alone has moved stage 1 to 2; its release is still waiting.
  EXPECT_EQ(Spawner().currentLevel, 2);
  Frame();  // the release: no second pulse
  Frame();
  EXPECT_EQ(Spawner().currentLevel, 2);
  // A button still pressed here would have missed its release.
  EXPECT_FALSE(host->scene()
                   .Find(InterfaceScene::kCanvas)
                   ->FindDescendant("NextButton")
                   ->GetComponent<RepeatingButtonUI>()
                   ->isPressed());
}

}  // namespace
}  // namespace bastivor::app
