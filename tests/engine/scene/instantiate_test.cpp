#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/recording_behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual_template.h"

namespace {

using engine::BehaviourParams;
using engine::BehaviourRegistry;
using engine::Scene;
using engine::SceneObject;
using engine::TemplateBehaviour;
using engine::VisualTemplate;

// Looks up its marker in Awake, as a tower view finds its muzzle.
class MuzzleFinder : public engine::Behaviour {
 public:
  SceneObject* muzzle = nullptr;
  glm::vec3 muzzleAtAwake{0.f};

 protected:
  void Awake() override {
    muzzle = sceneObject().FindChild("Holder/Muzzle");
    if (muzzle) muzzleAtAwake = muzzle->transform().position();
  }
};

class Spinner : public engine::Behaviour {
 public:
  explicit Spinner(const BehaviourParams& p)
      : speed(p.GetFloat("speed", 1.f)), rotates(p.GetBool("doesRotate", true)), sizes(p.GetFloats("upgradeSizes")) {}
  float speed;
  bool rotates;
  std::vector<float> sizes;
};

VisualTemplate TowerTemplate() {
  VisualTemplate muzzle;
  muzzle.name = "Muzzle";
  muzzle.position = {0, 0, 0.5f};
  VisualTemplate holder;
  holder.name = "Holder";
  holder.position = {0, 1, 0};
  holder.behaviours.push_back(
      TemplateBehaviour{"Spinner", {{"speed", 90.0}, {"upgradeSizes", std::vector<float>{1, 2}}}, {}});
  holder.children.push_back(muzzle);
  VisualTemplate range;
  range.name = "Range";
  range.active = false;
  VisualTemplate tower;
  tower.name = "Tower";
  tower.scale = glm::vec3(2.f);
  tower.behaviours.push_back(TemplateBehaviour{{}, {}, [] { return std::make_unique<MuzzleFinder>(); }});
  tower.children = {holder, range};
  return tower;
}

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BehaviourRegistry::Clear();
    BehaviourRegistry::Register("Spinner", [](const BehaviourParams& p) { return std::make_unique<Spinner>(p); });
  }
  void TearDown() override { BehaviourRegistry::Clear(); }

  std::vector<std::string> journal;  // before the scene: its behaviours write here as it goes
  Scene scene;
};

TEST_F(InstantiateTest, BuildsTheTreeAtThePositionAndWakesItWhole) {
  SceneObject* tower = scene.Instantiate(TowerTemplate(), {3, 0, -1});
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->name(), "Tower");
  EXPECT_EQ(tower->childCount(), 2u);
  // The root's scale of 2 doubles its children's offsets.
  const glm::vec3 muzzleAt = tower->FindChild("Holder/Muzzle")->transform().position();
  EXPECT_FLOAT_EQ(muzzleAt.x, 3.f);
  EXPECT_FLOAT_EQ(muzzleAt.y, 2.f);
  EXPECT_FLOAT_EQ(muzzleAt.z, 0.f);
  auto* finder = tower->GetComponent<MuzzleFinder>();
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(finder->muzzle, tower->FindChild("Holder/Muzzle"));  // the marker existed at Awake
  EXPECT_FLOAT_EQ(finder->muzzleAtAwake.x, 3.f);                 // and was already in place
  auto* spinner = tower->FindChild("Holder")->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_FLOAT_EQ(spinner->speed, 90.f);
  EXPECT_TRUE(spinner->rotates);  // not given: its default
  EXPECT_EQ(spinner->sizes, (std::vector<float>{1, 2}));
  EXPECT_FALSE(tower->FindChild("Range")->activeSelf());
}

TEST_F(InstantiateTest, UnderAParentAndWithARotation) {
  SceneObject* board = scene.CreateObject("Board");
  board->transform().SetPosition({10, 0, 0});
  const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  SceneObject* tower = scene.Instantiate(TowerTemplate(), {11, 0, 0}, quarter, board);
  EXPECT_EQ(tower->parent(), board);
  EXPECT_FLOAT_EQ(tower->transform().localPosition().x, 1.f);
  // Muzzle half a unit (doubled) along the root's z, which the quarter turn points at +x.
  EXPECT_NEAR(tower->FindChild("Holder/Muzzle")->transform().position().x, 12.f, 1e-5f);
}

TEST_F(InstantiateTest, BehavioursTheRegistryCannotMakeAreLeftOutWithAWarning) {
  BehaviourRegistry::Register("Broken", [](const BehaviourParams&) { return std::unique_ptr<engine::Behaviour>(); });
  VisualTemplate t;
  t.name = "Enemy";
  VisualTemplate bar;
  bar.name = "HealthBar";
  bar.behaviours = {TemplateBehaviour{"NoSuchKind", {}, {}}, TemplateBehaviour{"Broken", {}, {}}, TemplateBehaviour{},
                    TemplateBehaviour{"Spinner", {}, {}}};
  t.children.push_back(bar);
  engine::LogCapture log;
  SceneObject* enemy = scene.Instantiate(t, {0, 0, 0});
  SceneObject* built = enemy->FindChild("HealthBar");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->behaviourCount(), 1u);
  EXPECT_NE(built->GetComponent<Spinner>(), nullptr);
  EXPECT_TRUE(log.ContainsWarning("Instantiate 'Enemy': node 'Enemy/HealthBar' names behaviour kind 'NoSuchKind'"));
  EXPECT_TRUE(log.ContainsWarning("behaviour 'Broken' could not be made"));
  EXPECT_TRUE(log.ContainsWarning("neither a kind nor a factory"));
}

TEST_F(InstantiateTest, BehavioursOfAnInactiveNodeSleepUntilShown) {
  VisualTemplate t;
  t.name = "View";
  VisualTemplate hidden;
  hidden.name = "Hidden";
  hidden.active = false;
  hidden.behaviours.push_back(
      TemplateBehaviour{{}, {}, [&] { return std::make_unique<testing_support::RecordingBehaviour>(&journal, "h"); }});
  t.children.push_back(hidden);
  SceneObject* view = scene.Instantiate(t, {0, 0, 0});
  EXPECT_TRUE(journal.empty());
  view->FindChild("Hidden")->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST(BehaviourRegistry, RefusesNamelessEmptyAndDuplicateKinds) {
  BehaviourRegistry::Clear();
  engine::LogCapture log;
  const engine::BehaviourFactory make = [](const BehaviourParams&) { return std::make_unique<engine::Behaviour>(); };
  EXPECT_TRUE(BehaviourRegistry::Register("Marker", make));
  EXPECT_FALSE(BehaviourRegistry::Register("Marker", make));
  EXPECT_FALSE(BehaviourRegistry::Register("", make));
  EXPECT_FALSE(BehaviourRegistry::Register("Empty", nullptr));
  EXPECT_TRUE(BehaviourRegistry::Register("Aim", make));
  EXPECT_EQ(BehaviourRegistry::Kinds(), (std::vector<std::string>{"Aim", "Marker"}));
  EXPECT_TRUE(log.ContainsWarning("'Marker' is registered already"));
  EXPECT_EQ(BehaviourRegistry::Create("Nothing", {}), nullptr);
  EXPECT_NE(BehaviourRegistry::Create("Aim", {}), nullptr);
  EXPECT_TRUE(BehaviourRegistry::Unregister("Aim"));
  EXPECT_FALSE(BehaviourRegistry::IsRegistered("Aim"));
  BehaviourRegistry::Clear();
}

TEST(BehaviourParams, TypedReadsFallBackOnMissingOrMistypedKeys) {
  BehaviourParams p{{"range", 3.0}, {"name", std::string("Cannon")}, {"tint", engine::Color{1, 0, 0, 1}}};
  p.Set("range", 4.0);  // replaces
  EXPECT_FLOAT_EQ(p.GetFloat("range", 0.f), 4.f);
  EXPECT_EQ(p.GetString("name"), "Cannon");
  EXPECT_EQ(p.GetColor("tint", {}), (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(p.GetFloat("name", -1.f), -1.f);  // a text, not a number
  EXPECT_TRUE(p.GetBool("missing", true));
  EXPECT_EQ(p.entries().size(), 3u);
}

}  // namespace
