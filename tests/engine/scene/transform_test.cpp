#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

using engine::Scene;
using engine::SceneObject;

constexpr float kEps = 1e-5f;

glm::quat AroundY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// root at (1,0,0), turned 90 degrees about y and scaled by 2; child one unit along the root's x;
// grandchild one unit along the child's z.
class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scene.CreateObject("Root");
    child = scene.CreateObject("Child", root);
    grandchild = scene.CreateObject("Grandchild", child);
    root->transform().SetLocalPosition({1, 0, 0});
    root->transform().SetLocalRotation(AroundY(90));
    root->transform().SetLocalScale(2.f);
    child->transform().SetLocalPosition({1, 0, 0});
    grandchild->transform().SetLocalPosition({0, 0, 1});
  }

  Scene scene;
  SceneObject* root = nullptr;
  SceneObject* child = nullptr;
  SceneObject* grandchild = nullptr;
};

TEST_F(HierarchyTest, WorldValuesComposeParentMoveRotateAndScale) {
  // A quarter turn about y takes +x to -z and +z to +x; the root's scale doubles every offset below it.
  ExpectNear(child->transform().position(), {1, 0, -2});
  ExpectNear(grandchild->transform().position(), {3, 0, -2});
  ExpectNear(grandchild->transform().lossyScale(), {2, 2, 2});
  ExpectNear(grandchild->transform().forward(), {1, 0, 0});
  const glm::vec3 back =
      grandchild->transform().InverseTransformPoint(grandchild->transform().TransformPoint({1, 2, 3}));
  ExpectNear(back, {1, 2, 3}, 1e-4f);
}

TEST_F(HierarchyTest, ChangingAParentAfterAReadMovesTheCachedChildren) {
  ExpectNear(grandchild->transform().position(), {3, 0, -2});  // caches the whole chain
  root->transform().SetLocalPosition({0, 5, 0});
  ExpectNear(grandchild->transform().position(), {2, 5, -2});
  child->transform().SetLocalScale(0.5f);
  ExpectNear(grandchild->transform().position(), {1, 5, -2});
  root->transform().SetLocalRotation(AroundY(0));
  ExpectNear(grandchild->transform().position(), {2, 5, 1});
  ExpectNear(child->transform().position(), {2, 5, 0});
}

TEST_F(HierarchyTest, SettingWorldValuesUnderATransformedParent) {
  child->transform().SetPosition({4, 1, 2});
  ExpectNear(child->transform().position(), {4, 1, 2});
  ExpectNear(root->transform().position(), {1, 0, 0});  // the parent does not move
  child->transform().SetRotation(AroundY(30));
  const glm::quat world = child->transform().rotation();
  EXPECT_NEAR(std::abs(glm::dot(world, AroundY(30))), 1.f, kEps);
}

TEST_F(HierarchyTest, ReparentingKeepsWorldOrLocalAsAsked) {
  struct Case {
    bool keepWorld;
    glm::vec3 position;
    glm::vec3 scale;
  };
  // Moving the grandchild from (3,0,-2) to a plain root: keepWorld leaves it there at world scale 2;
  // otherwise its local (0,0,1) becomes its world position.
  const std::vector<Case> cases = {{true, {3, 0, -2}, {2, 2, 2}}, {false, {0, 0, 1}, {1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keepWorld);
    SceneObject* other = scene.CreateObject("Other");
    SceneObject* node = scene.CreateObject("Node", child);
    node->transform().SetLocalPosition({0, 0, 1});
    ASSERT_TRUE(node->SetParent(other, c.keepWorld));
    EXPECT_EQ(node->parent(), other);
    ExpectNear(node->transform().position(), c.position);
    ExpectNear(node->transform().lossyScale(), c.scale);
    // And back under the turned parent: keepWorld again holds it in place.
    const glm::vec3 before = node->transform().position();
    ASSERT_TRUE(node->SetParent(root, true));
    ExpectNear(node->transform().position(), before, 1e-4f);
  }
}

TEST_F(HierarchyTest, ReparentingThatWouldBreakTheTreeIsRefused) {
  engine::LogCapture log;
  Scene otherScene("Other");
  SceneObject* stranger = otherScene.CreateObject("Stranger");
  EXPECT_FALSE(root->SetParent(grandchild));
  EXPECT_FALSE(root->SetParent(root));
  EXPECT_FALSE(child->SetParent(stranger));
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(child->parent(), root);
  EXPECT_TRUE(log.ContainsWarning("'Root' cannot go under 'Grandchild'"));
  EXPECT_TRUE(log.ContainsWarning("scene 'Other'"));
}

TEST_F(HierarchyTest, RootListAndChildOrderFollowReparenting) {
  EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{root}));
  grandchild->SetParent(nullptr);
  EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{root, grandchild}));
  grandchild->SetParent(root);
  EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{root}));
  EXPECT_EQ(root->GetChild(1), grandchild);
  grandchild->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), grandchild);
  EXPECT_EQ(child->transform().GetSiblingIndex(), 1u);
}

TEST_F(HierarchyTest, FindWalksNamePaths) {
  EXPECT_EQ(root->FindChild("Child"), child);
  EXPECT_EQ(root->FindChild("Child/Grandchild"), grandchild);
  EXPECT_EQ(root->FindChild("Grandchild"), nullptr);  // not a direct child
  EXPECT_EQ(root->FindChild("Child/Nobody"), nullptr);
  EXPECT_EQ(root->FindDescendant("Grandchild"), grandchild);
  EXPECT_EQ(scene.Find("Root/Child/Grandchild"), grandchild);
  EXPECT_EQ(scene.Find("Child"), nullptr);
}

TEST(TransformLookAt, TurnsForwardTowardsTheTarget) {
  Scene scene;
  SceneObject* turret = scene.CreateObject("Turret");
  turret->transform().SetPosition({1, 0, 1});
  struct Case {
    glm::vec3 target;
    glm::vec3 forward;
  };
  const std::vector<Case> cases = {
      {{1, 0, 5}, {0, 0, 1}}, {{-3, 0, 1}, {-1, 0, 0}}, {{1, 0, -2}, {0, 0, -1}}, {{1, 4, 1}, {0, 1, 0}}};
  for (const Case& c : cases) {
    turret->transform().LookAt(c.target);
    ExpectNear(turret->transform().forward(), c.forward, 1e-4f);
  }
  const glm::quat before = turret->transform().rotation();
  turret->transform().LookAt({1, 0, 1});  // its own position: nothing to face
  EXPECT_EQ(turret->transform().rotation(), before);
}

}  // namespace
