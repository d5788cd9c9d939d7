// The camera rig, its shake and the ground's tap.
#include <gtest/gtest.h>

#include "engine/input/input_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/battle/battle_hooks.h"
#include "game/views/ground_plane.h"
#include "game/views/tower_view.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

// Instantiates the camera rig from the visual library. The tests reach its parts through the
// statics the rig's components publish, CameraShake::Instance and MainCamera::GetMainCamera(), so
// the rig must exist before either is read.
class CameraRigTest : public testing_views::ViewSceneTest {
 protected:
  void SetUp() override {
    ViewSceneTest::SetUp();
    const engine::VisualTemplate* rig = VisualLibrary::Find(BattleViews::kCameraRig);
    ASSERT_NE(rig, nullptr);
    scene->Instantiate(*rig, rig->position);
    shake = CameraShake::Instance;
    ASSERT_NE(shake, nullptr);
  }
  CameraShake* shake = nullptr;
};

TEST_F(CameraRigTest, PublishesTheShakeAndACameraLookingDownTheBattlefield) {
  EXPECT_EQ(BattleHooks::Installed().cameraShake, shake);
  ASSERT_NE(MainCamera::GetMainCamera(), nullptr);
  const engine::Camera& camera = MainCamera::GetMainCamera()->camera();
  // Both bounds sit just outside the allowed tilt: at 60 degrees down z is cos 60 = 0.5, and at 50
  // degrees y is -sin 50, about -0.77.
  EXPECT_GT(camera.forward().z, 0.4f);    // towards +z
  EXPECT_LT(camera.forward().y, -0.75f);  // and down, at 50-60 degrees
  // The whole battlefield is on the portrait screen.
  for (glm::vec3 corner :
       {glm::vec3(-4.5f, 0, -8), glm::vec3(4.5f, 0, -8), glm::vec3(-4.5f, 0, 8), glm::vec3(4.5f, 0, 8)}) {
    const glm::vec3 s = camera.WorldToScreen(corner);
    EXPECT_GE(s.x, 0.f);
    EXPECT_LE(s.x, 540.f);
    EXPECT_GE(s.y, 0.f);
    EXPECT_LE(s.y, 960.f);
  }
  // Destroying the scene must clear all three published pointers, or later users would reach freed
  // objects. The camera reference and the shake member dangle from here on.
  scene.reset();
  EXPECT_EQ(CameraShake::Instance, nullptr);
  EXPECT_EQ(BattleHooks::Installed().cameraShake, nullptr);
  EXPECT_EQ(MainCamera::GetMainCamera(), nullptr);
}

TEST_F(CameraRigTest, StressIsTakenAtMostOncePerTenthOfASecondAndCappedAtOne) {
  struct Case {
    const char* what;
    double gap;
    int stresses;
    float trauma;
  };
  const std::vector<Case> cases = {
      {"two kills 0.05 s apart", 0.05, 2, 0.1f},
      {"two kills 0.1 s apart", 0.1, 2, 0.2f},
      {"many kills far apart", 0.15, 30, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shake->trauma = 0;
    shake->recoverySpeed = 0;  // no recovery, so only the stress counts
    // Lets the tenth of a second since the previous case's last stress run out, so that the first
    // stress of this case is accepted.
    StepFor(0.2);
    for (int i = 0; i < c.stresses; ++i) {
      // At a gap of 0.05 the second stress is refused and trauma stays at 0.1; at 0.1 it is taken,
      // giving 0.2. Thirty accepted stresses would add up to 3, but the cap holds them at 1.
      shake->InduceStress(0.1f);
      if (i + 1 < c.stresses) Step(c.gap);
    }
    EXPECT_NEAR(shake->trauma, c.trauma, 1e-5f);
  }
}

TEST_F(CameraRigTest, TheShakeDecaysToRestAtTheParentsOrigin) {
  shake->InduceStress(1.f);
  EXPECT_FLOAT_EQ(shake->trauma, 1.f);
  float largest = 0.f;
  for (int i = 0; i < 30; ++i) {
    Step();
    largest = std::max(largest, glm::length(shake->transform().localPosition()));
    EXPECT_EQ(shake->transform().localPosition().z, 0.f);
  }
  EXPECT_GT(largest, 0.05f);
  // The offset has no z part, so with x and y each within 1 its length is at most the square root
  // of 1 + 1.
  EXPECT_LE(largest, std::sqrt(2.f));
  // The 30 steps above already count towards that second, so 0.6 more is enough.
  StepFor(0.6);  // a full trauma settles in one second at recovery 1 per second
  EXPECT_EQ(shake->trauma, 0.f);
  Step();
  EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0.f));
  // The camera moves with the shaken object.
  const glm::vec3 rest = MainCamera::GetMainCamera()->camera().position();
  shake->InduceStress(1.f);
  StepFor(0.1);
  // The engine camera takes its position from the shaken object when SyncCamera() runs, so it is
  // called here before comparing.
  MainCamera::GetMainCamera()->SyncCamera();
  EXPECT_NE(MainCamera::GetMainCamera()->camera().position(), rest);
}

TEST_F(CameraRigTest, UnderReducedMotionTheCameraDoesNotShake) {
  engine::Motion::SetReduced(true);
  shake->InduceStress(1.f);
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0.f));
  }
  EXPECT_GT(shake->trauma, 0.f) << "the stress is still taken: the shake resumes if motion comes back";
  // Only the offset was held at zero while the trauma remained, so a single step at full motion
  // moves the camera again. This also restores the global flag for other tests.
  engine::Motion::SetReduced(false);
  Step();
  EXPECT_NE(shake->transform().localPosition(), glm::vec3(0.f));
}

TEST_F(CameraRigTest, TheBattlefieldCameraCanBeSwitchedOffForTabs) {
  MainCamera* camera = MainCamera::GetMainCamera();
  EXPECT_TRUE(camera->IsOn());
  camera->SetOn(false);
  EXPECT_FALSE(camera->IsOn());
  // A camera that is off stays registered; otherwise nobody could find it through GetMainCamera()
  // to switch it on again.
  EXPECT_EQ(MainCamera::GetMainCamera(), camera);
  camera->SetOn(true);
  EXPECT_TRUE(camera->IsOn());
}

TEST_F(CameraRigTest, ATapOnTheGroundClosesTheTowerDetailsUnlessThroughTheInterface) {
  // The map brings the ground that the tap has to hit.
  Make("map_meadow");
  Step();
  int closed = 0;
  engine::Subscription s = TowerView::OnCloseTowerDetails.Subscribe([&] { ++closed; });
  engine::EventSystem events;
  events.SetWorldCamera(&MainCamera::GetMainCamera()->camera());
  engine::InputQueue input;
  // Press and release at the same point are processed in one go, so they make a tap and not a
  // drag.
  auto tap = [&](float x, float y) {
    input.Push({engine::PointerPhase::Down, {x, y}});
    input.Push({engine::PointerPhase::Up, {x, y}});
    events.Process(input);
  };
  tap(270, 500);
  EXPECT_EQ(closed, 1);

  engine::SceneObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* panel = scene->CreateObject("Panel", canvas);
  // The panel covers the lower 600 of the screen's 960 pixels, from y = 360 down. The tap at 500
  // now meets its image first, while the one at 200 passes above it to the ground.
  panel->AddComponent<engine::RectTransform>()->Place({0.f, 1.f}, {0.f, 0.f}, {540.f, 600.f});
  panel->AddComponent<engine::UiImage>();
  tap(270, 500);
  EXPECT_EQ(closed, 1);
  tap(270, 200);  // above the panel
  EXPECT_EQ(closed, 2);
  // The event system holds a plain pointer to the camera, so it is dropped before the scene that
  // owns the camera goes away.
  events.SetWorldCamera(nullptr);
}

}  // namespace
}  // namespace bastivor
