/*
 * Checks how a tap on the screen finds an object in the 3D scene, and what must keep it from doing
 * so. The fixture builds three objects on one line of sight and gives the event system a camera. A
 * tap at a projected point then casts a ray, and the recorder that answers writes its name into a
 * shared journal. The last test leaves out the screen and asks colliders directly.
 */
#include "engine/ui/collider.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "ui_test_fixture.h"

namespace {

// Stands in for a game object that reacts to taps. The journal tells who was tapped and in what
// order, and last keeps where the ray hit. The journal is borrowed and must outlive the component.
class TapRecorder : public engine::Behaviour, public engine::ITapHandler {
 public:
  TapRecorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  engine::TapEventData last;
  void OnTapped(const engine::TapEventData& data) override {
    last = data;
    journal_->push_back(name_);
  }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

class WorldTapTest : public testing_support::UiTest {
 protected:
  WorldTapTest() {
    // Looks down at the origin at 45 degrees, so points (0, h, -h) all fall on the same spot of
    // the screen.
    camera.SetPosition({0.f, 10.f, -10.f});
    camera.LookAt({0.f, 0.f, 0.f});
    events.SetWorldCamera(&camera);

    // The ground, a tower standing on it and a marker floating between the tower and the camera.
    ground = scene.CreateObject("Ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {9.f, 0.1f, 16.f};
    // Half the thickness below zero, which puts the top face exactly at y 0.
    box->center = {0.f, -0.05f, 0.f};
    ground->AddComponent<TapRecorder>(&journal, "Ground");

    tower = scene.CreateObject("Tower");
    tower->AddComponent<TapRecorder>(&journal, "Tower");
    // The handler stays on the parent, so a hit has to be passed up the hierarchy to be heard.
    engine::SceneObject* body = scene.CreateObject("Body", tower);  // the collider sits on a child
    body->AddComponent<engine::SphereCollider>()->radius = 1.f;

    marker = scene.CreateObject("Marker");
    // Halfway between the camera and the origin, right in front of the tower as seen from the
    // camera.
    marker->transform().SetPosition({0.f, 5.f, -5.f});
    marker->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    marker->AddComponent<TapRecorder>(&journal, "Marker");
  }
  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera.WorldToScreen(world);
    return {s.x, s.y};
  }

  engine::Camera camera;
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* tower = nullptr;
  engine::SceneObject* marker = nullptr;
};

TEST_F(WorldTapTest, TheNearestColliderAlongTheRayIsTapped) {
  const glm::vec2 centre = ScreenOf({0.f, 0.f, 0.f});
  // Along this ray the marker is met at about 6.6 units, the tower at 13.1 and the ground at 14.1.
  Tap(centre.x, centre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"Marker"}));

  journal.clear();
  marker->SetActive(false);  // an inactive collider is not hit
  Tap(centre.x, centre.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"Tower"}));  // found on the collider's parent
  // The tower's sphere has radius 1 and is hit on the side facing the camera, along (0, 1, -1) /
  // sqrt(2), so y is sqrt(0.5).
  EXPECT_NEAR(tower->GetComponent<TapRecorder>()->last.worldPoint.y, std::sqrt(0.5f), 1e-3f);

  journal.clear();
  // A spot on the ground well to the side of the tower, and inside the 9 by 16 area.
  const glm::vec2 aside = ScreenOf({3.f, 0.f, 4.f});
  Tap(aside.x, aside.y);
  EXPECT_EQ(journal, (std::vector<std::string>{"Ground"}));
  EXPECT_NEAR(ground->GetComponent<TapRecorder>()->last.worldPoint.x, 3.f, 1e-3f);
}

TEST_F(WorldTapTest, PressesOnTheInterfaceAndDragsAreNoTaps) {
  const glm::vec2 centre = ScreenOf({0.f, 0.f, 0.f});
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  // 100 pixels square and centred on the tap, so it covers the tower on the screen.
  engine::UiImage* panel = MakeImage("Panel", canvas, centre.x - 50.f, centre.y - 50.f, 100, 100);
  Tap(centre.x, centre.y);
  EXPECT_TRUE(journal.empty());

  panel->sceneObject().SetActive(false);
  Press(centre.x, centre.y);
  // What counts is that the pointer went 30 pixels away in between, not that press and release are
  // at the same place.
  MoveTo(centre.x + 30.f, centre.y);
  Release(centre.x, centre.y);  // came back, but it was a drag
  EXPECT_TRUE(journal.empty());

  // Released over the interface after a press on the world: no tap either.
  panel->sceneObject().SetActive(true);
  // The panel's left edge is now 2 pixels right of the press, so the press meets the world and the
  // release, at 4 pixels, meets the panel.
  panel->sceneObject().GetComponent<engine::RectTransform>()->anchoredPosition = {centre.x + 2.f, centre.y - 50.f};
  Press(centre.x, centre.y);
  Release(centre.x + 4.f, centre.y);
  EXPECT_TRUE(journal.empty());

  events.SetWorldCamera(nullptr);  // without a camera there are no world taps at all
  // Hidden again so that nothing but the missing camera can stop this tap.
  panel->sceneObject().SetActive(false);
  Tap(centre.x, centre.y);
  EXPECT_TRUE(journal.empty());
}

TEST(ColliderTest, ScaledAndMovedShapesAreHitWhereTheyStand) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("Box");
  auto* box = o->AddComponent<engine::BoxCollider>();
  o->transform().SetPosition({2.f, 0.f, 0.f});
  o->transform().SetLocalScale({2.f, 1.f, 1.f});
  // The default box is 1 wide; scaled by 2 and centred on x 2 it spans 1 to 3.
  const engine::Bounds b = box->WorldBounds();
  EXPECT_EQ(b.min, glm::vec3(1.f, -0.5f, -0.5f));
  EXPECT_EQ(b.max, glm::vec3(3.f, 0.5f, 0.5f));
  // At x 2.9 the ray misses the unscaled box, which would end at 2.5. From y 5 down to the top
  // face at 0.5 is a distance of 4.5.
  const engine::Ray down{{2.9f, 5.f, 0.f}, {0.f, -1.f, 0.f}};
  ASSERT_TRUE(box->Raycast(down).has_value());
  EXPECT_NEAR(*box->Raycast(down), 4.5f, 1e-4f);

  auto* sphere = o->AddComponent<engine::SphereCollider>();  // radius 0.5 grows to 1 with the x scale
  // Passes 0.9 above the centre, outside the original radius of 0.5 but inside the scaled one.
  const engine::Ray across{{2.f, 0.9f, -5.f}, {0.f, 0.f, 1.f}};
  EXPECT_TRUE(sphere->Raycast(across).has_value());
  // Two colliders on one object count separately. The count is static, so a collider left alive
  // elsewhere would upset it.
  EXPECT_EQ(engine::Collider::EnabledCount(), 2u);
  sphere->SetEnabled(false);
  EXPECT_EQ(engine::Collider::EnabledCount(), 1u);
}

}  // namespace
