#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/recording_behaviour.h"

namespace {

using engine::Scene;
using engine::SceneHandle;
using engine::SceneObject;
using testing_support::RecordingBehaviour;
using Journal = std::vector<std::string>;

// One frame as the app runs it: the behaviour passes, then the deferred destruction.
void Frame(Scene& scene) {
  scene.Update();
  scene.EndFrame();
}

class SceneTest : public ::testing::Test {
 protected:
  RecordingBehaviour* Add(SceneObject* object, const std::string& label) {
    return object->AddComponent<RecordingBehaviour>(&journal, label);
  }

  Journal journal;
  Scene scene;
};

TEST_F(SceneTest, CallbacksComeInTheirOrderAndStartWaitsForTheNextFrame) {
  SceneObject* a = scene.CreateObject("A");
  Add(a, "a");
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
  Frame(scene);
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  journal.clear();
  engine::Destroy(a);
  EXPECT_TRUE(journal.empty());  // nothing happens before the frame ends
  Frame(scene);
  // No Update in the frame it was destroyed.
  EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, StartsAllComeBeforeAnyUpdateOfTheFrame) {
  Add(scene.CreateObject("A"), "a");
  Add(scene.CreateObject("B"), "b");
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryAncestor) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* child = scene.CreateObject("Child", parent);
  RecordingBehaviour* b = Add(child, "c");
  journal.clear();

  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(b->isActiveAndEnabled());
  Frame(scene);
  EXPECT_EQ(b->updates, 0);

  child->SetActive(false);
  parent->SetActive(true);  // the child's own flag still holds it back
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(journal, (Journal{"c:OnDisable", "c:OnEnable"}));

  // Moving under an inactive object hides it as well.
  SceneObject* hidden = scene.CreateObject("Hidden");
  hidden->SetActive(false);
  journal.clear();
  child->SetParent(hidden);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(journal, (Journal{"c:OnDisable"}));
}

TEST_F(SceneTest, AnInactiveObjectWakesOnlyWhenFirstActivated) {
  SceneObject* o = scene.CreateObject("Dormant");
  o->SetActive(false);
  RecordingBehaviour* b = Add(o, "d");
  Frame(scene);
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  EXPECT_EQ(journal, (Journal{"d:Awake", "d:OnEnable"}));
  Frame(scene);
  EXPECT_EQ(b->updates, 1);
}

TEST_F(SceneTest, ADisabledBehaviourGetsNoUpdateAndStartsWhenFirstEnabled) {
  SceneObject* o = scene.CreateObject("O");
  RecordingBehaviour* b = Add(o, "b");
  b->SetEnabled(false);
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"b:Awake", "b:OnEnable", "b:OnDisable"}));
  b->SetEnabled(true);
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"b:Awake", "b:OnEnable", "b:OnDisable", "b:OnEnable", "b:Start", "b:Update"}));
}

TEST_F(SceneTest, ASettledSceneStillStartsWhatGoesLiveLater) {
  // Frames in which everything has started skip looking for Starts; what goes live after must not.
  SceneObject* dormant = scene.CreateObject("Dormant");
  dormant->SetActive(false);
  RecordingBehaviour* waking = Add(dormant, "w");
  RecordingBehaviour* disabled = Add(scene.CreateObject("O"), "d");
  disabled->SetEnabled(false);
  Add(scene.CreateObject("Busy"), "b");
  for (int i = 0; i < 3; ++i) Frame(scene);
  journal.clear();
  dormant->SetActive(true);
  disabled->SetEnabled(true);
  RecordingBehaviour* added = Add(scene.CreateObject("New"), "n");
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"w:Awake", "w:OnEnable", "d:OnEnable", "n:Awake", "n:OnEnable", "w:Start", "d:Start",
                              "n:Start", "w:Update", "d:Update", "b:Update", "n:Update"}));
  EXPECT_EQ(waking->updates, 1);
  EXPECT_EQ(added->updates, 1);
}

TEST_F(SceneTest, DestroyTakesTheSubtreeCallsOnDestroyOnceAndEmptiesHandles) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* child = scene.CreateObject("Child", parent);
  Add(parent, "p");
  RecordingBehaviour* childBehaviour = Add(child, "c");
  const SceneHandle parentHandle = parent->Handle();
  const SceneHandle childHandle = child->Handle();
  const engine::BehaviourHandle<RecordingBehaviour> behaviourHandle(childBehaviour);
  journal.clear();

  scene.Destroy(parent);
  scene.Destroy(parent);
  engine::Destroy(childHandle);
  EXPECT_TRUE(child->IsDestroying());
  EXPECT_EQ(parentHandle.Get(), parent);  // still there until the frame ends
  scene.EndFrame();
  EXPECT_EQ(journal, (Journal{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(behaviourHandle.Get(), nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_TRUE(scene.roots().empty());
  scene.EndFrame();
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SceneTest, DestroyingAChildLeavesTheParentAndItsOtherChildren) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* first = scene.CreateObject("First", parent);
  SceneObject* second = scene.CreateObject("Second", parent);
  engine::Destroy(first);
  Frame(scene);
  EXPECT_EQ(parent->childCount(), 1u);
  EXPECT_EQ(parent->GetChild(0), second);
  EXPECT_EQ(scene.objectCount(), 2u);
}

TEST_F(SceneTest, AChildMovedOutOfADestroyedParentStillGoes) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* child = scene.CreateObject("Child", parent);
  const SceneHandle handle = child->Handle();
  engine::Destroy(parent);
  child->SetParent(nullptr);
  scene.EndFrame();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(scene.roots().empty());
}

// Objects in update order: Earlier, Killer (a child of Parent), Later. Three frames; from the second on,
// Killer's Update destroys the victim. Counts come from the journal, which outlives the behaviours.
TEST_F(SceneTest, DestroyingDuringUpdateIsSafe) {
  struct Case {
    const char* victim;
    long killerUpdates;
    long earlierUpdates;
    long laterUpdates;
  };
  const std::vector<Case> cases = {
      {"self", 2, 3, 3},
      {"earlier", 3, 2, 3},  // already updated this frame when destroyed
      {"later", 3, 3, 1},    // destroyed before its turn: skipped at once
      {"parent", 2, 3, 3},   // takes the killer with it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victim);
    Journal j;  // first, so it outlives the scene's OnDestroy calls
    Scene s;
    SceneObject* parent = s.CreateObject("Parent");
    SceneObject* earlier = s.CreateObject("Earlier");
    SceneObject* killer = s.CreateObject("Killer", parent);
    SceneObject* later = s.CreateObject("Later");
    earlier->AddComponent<RecordingBehaviour>(&j, "e");
    RecordingBehaviour* k = killer->AddComponent<RecordingBehaviour>(&j, "k");
    later->AddComponent<RecordingBehaviour>(&j, "l");
    const SceneHandle victim = std::string(c.victim) == "self"      ? killer->Handle()
                               : std::string(c.victim) == "earlier" ? earlier->Handle()
                               : std::string(c.victim) == "later"   ? later->Handle()
                                                                    : parent->Handle();
    Frame(s);
    k->onUpdate = [victim](RecordingBehaviour&) { engine::Destroy(victim); };
    Frame(s);
    Frame(s);
    EXPECT_FALSE(victim);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:Update"), c.killerUpdates);
    EXPECT_EQ(std::count(j.begin(), j.end(), "e:Update"), c.earlierUpdates);
    EXPECT_EQ(std::count(j.begin(), j.end(), "l:Update"), c.laterUpdates);
  }
}

TEST_F(SceneTest, ObjectsMadeDuringUpdateStartNextFrame) {
  RecordingBehaviour* spawner = Add(scene.CreateObject("Spawner"), "s");
  RecordingBehaviour* spawned = nullptr;
  spawner->onUpdate = [&](RecordingBehaviour&) {
    if (!spawned) spawned = Add(scene.CreateObject("Spawned"), "n");
  };
  Frame(scene);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(journal, (Journal{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "n:Awake", "n:OnEnable"}));
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"n:Start", "s:Update", "n:Update"}));
}

TEST_F(SceneTest, ABehaviourAddedDuringUpdateToAnUpdatingObjectWaits) {
  SceneObject* o = scene.CreateObject("O");
  RecordingBehaviour* first = Add(o, "a");
  RecordingBehaviour* added = nullptr;
  first->onUpdate = [&](RecordingBehaviour& self) {
    if (!added) added = Add(&self.sceneObject(), "b");
  };
  Frame(scene);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->updates, 0);
  Frame(scene);
  EXPECT_EQ(added->updates, 1);
}

TEST_F(SceneTest, OnDestroyMayDestroyAndCreateObjects) {
  SceneObject* first = scene.CreateObject("First");
  SceneObject* second = scene.CreateObject("Second");
  const SceneHandle secondHandle = second->Handle();
  Add(second, "second");
  SceneObject* leftover = nullptr;
  Add(first, "first")->onDestroy = [&](RecordingBehaviour&) {
    engine::Destroy(secondHandle);
    leftover = scene.CreateObject("Coins");
  };
  engine::Destroy(first);
  scene.EndFrame();
  EXPECT_FALSE(secondHandle);  // taken in the same frame
  ASSERT_NE(leftover, nullptr);
  EXPECT_EQ(scene.objectCount(), 1u);
  EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{leftover}));
}

TEST_F(SceneTest, SceneDestructionCallsOnDestroyAndFreesEveryHandle) {
  const std::size_t before = SceneHandle::LiveCount();
  Journal j;
  SceneHandle handle;
  {
    Scene s;
    SceneObject* root = s.CreateObject("Root");
    root->AddComponent<RecordingBehaviour>(&j, "r");
    s.CreateObject("Child", root)->AddComponent<RecordingBehaviour>(&j, "c");
    handle = root->Handle();
    EXPECT_EQ(SceneHandle::LiveCount(), before + 2);
  }
  EXPECT_FALSE(handle);
  EXPECT_EQ(SceneHandle::LiveCount(), before);
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:OnDestroy"), 1);
}

TEST_F(SceneTest, AReusedSlotDoesNotReviveAnOldHandle) {
  SceneObject* first = scene.CreateObject("First");
  const SceneHandle old = first->Handle();
  engine::Destroy(first);
  scene.EndFrame();
  SceneObject* next = scene.CreateObject("Next");
  EXPECT_FALSE(old);
  EXPECT_NE(old, next->Handle());
  EXPECT_EQ(next->Handle().Get(), next);
}

TEST_F(SceneTest, OnDestroyOnlyFollowsAwake) {
  // Never active: Awake did not run, so OnDestroy must not either.
  SceneObject* sleeping = scene.CreateObject("Sleeping");
  sleeping->SetActive(false);
  Add(sleeping, "s");
  Add(scene.CreateObject("Fresh"), "f");
  engine::Destroy(sleeping);
  engine::Destroy(scene.Find("Fresh"));
  journal.clear();
  scene.EndFrame();
  EXPECT_EQ(journal, (Journal{"f:OnDisable", "f:OnDestroy"}));
}

TEST_F(SceneTest, ComponentsAreFoundByTypeAndInterface) {
  struct Marker : engine::Behaviour {};
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* child = scene.CreateObject("Child", root);
  RecordingBehaviour* a = Add(root, "a");
  Marker* m = child->AddComponent<Marker>();
  RecordingBehaviour* c = Add(child, "c");
  EXPECT_EQ(root->GetComponent<RecordingBehaviour>(), a);
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  std::vector<engine::Behaviour*> all;
  child->GetComponents(all);
  EXPECT_EQ(all, (std::vector<engine::Behaviour*>{m, c}));
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
}

TEST_F(SceneTest, AFoundComponentIsLookedUpAgainOnceAnotherIsAdded) {
  struct Marker : engine::Behaviour {};
  struct Special : RecordingBehaviour {
    using RecordingBehaviour::RecordingBehaviour;
  };
  SceneObject* o = scene.CreateObject("O");
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(o->GetComponent<RecordingBehaviour>(), nullptr);
  RecordingBehaviour* plain = Add(o, "p");
  Marker* m = o->AddComponent<Marker>();
  EXPECT_EQ(o->GetComponent<Marker>(), m);
  EXPECT_EQ(o->GetComponent<const Marker>(), m);
  EXPECT_EQ(o->GetComponent<RecordingBehaviour>(), plain);
  EXPECT_EQ(o->GetComponent<Special>(), nullptr);
  Special* special = o->AddComponent<Special>(&journal, "s");
  EXPECT_EQ(o->GetComponent<Special>(), special);
  EXPECT_EQ(o->GetComponent<RecordingBehaviour>(), plain);  // still the first one attached
  // A behaviour added from inside Awake is found at once, by whoever asks next.
  SceneObject* late = scene.CreateObject("Late");
  RecordingBehaviour* waker = Add(late, "w");
  EXPECT_EQ(late->GetComponent<Marker>(), nullptr);
  Marker* added = nullptr;
  RecordingBehaviour* adder = nullptr;
  SceneObject* other = scene.CreateObject("Other");
  other->SetActive(false);
  adder = Add(other, "a");
  adder->onAwake = [&](RecordingBehaviour& self) { added = self.sceneObject().AddComponent<Marker>(); };
  EXPECT_EQ(other->GetComponent<Marker>(), nullptr);
  other->SetActive(true);
  EXPECT_EQ(other->GetComponent<Marker>(), added);
  EXPECT_NE(added, nullptr);
  EXPECT_EQ(late->GetComponent<RecordingBehaviour>(), waker);
}

// Behaviours with and without an Update of their own, on objects made in one order and changed in
// another: the passes must keep object order, then component order, whatever happens during them.
TEST_F(SceneTest, UpdatesKeepObjectThenComponentOrderAsThingsChangeDuringTheFrame) {
  struct Quiet : engine::Behaviour {};  // no Update of its own
  SceneObject* a = scene.CreateObject("A");
  SceneObject* b = scene.CreateObject("B");
  SceneObject* c = scene.CreateObject("C");
  a->AddComponent<Quiet>();
  RecordingBehaviour* a1 = Add(a, "a1");
  RecordingBehaviour* b1 = Add(b, "b1");
  b->AddComponent<Quiet>();
  RecordingBehaviour* b2 = Add(b, "b2");
  RecordingBehaviour* c1 = Add(c, "c1");
  RecordingBehaviour* c2 = Add(c, "c2");
  c2->SetEnabled(false);
  Frame(scene);
  a1->SetEnabled(false);
  c1->SetEnabled(false);
  Frame(scene);
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"b1:Update", "b2:Update"}));

  // During one frame b1 turns on a1 (behind the pass: its Update waits), c1 (ahead: updated now) and
  // c2 (never started: the Starts are over, so it waits), and adds a behaviour to A; b2 turns itself
  // off and on again, and is not updated twice.
  RecordingBehaviour* a2 = nullptr;
  b1->onUpdate = [&](RecordingBehaviour& self) {
    c1->SetEnabled(true);
    a1->SetEnabled(true);
    c2->SetEnabled(true);
    a2 = Add(a, "a2");
    self.onUpdate = nullptr;
  };
  b2->onUpdate = [&](RecordingBehaviour& self) {
    self.SetEnabled(false);
    self.SetEnabled(true);
    self.onUpdate = nullptr;
  };
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"b1:Update", "c1:OnEnable", "a1:OnEnable", "c2:OnEnable", "a2:Awake", "a2:OnEnable",
                              "b2:Update", "b2:OnDisable", "b2:OnEnable", "c1:Update"}));
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"a2:Start", "c2:Start", "a1:Update", "a2:Update", "b1:Update", "b2:Update", "c1:Update",
                              "c2:Update"}));

  // An object destroyed, then one made and a behaviour added to an old one: the rest keep their
  // order, the newcomer on the old object goes with it, the new object last.
  engine::Destroy(b);
  Frame(scene);
  RecordingBehaviour* d1 = Add(scene.CreateObject("D"), "d1");
  Add(a, "a3");
  journal.clear();
  Frame(scene);
  EXPECT_EQ(journal, (Journal{"a3:Start", "d1:Start", "a1:Update", "a2:Update", "a3:Update", "c1:Update", "c2:Update",
                              "d1:Update"}));
  EXPECT_EQ(d1->updates, 1);
}

TEST_F(SceneTest, UpdateFromInsideUpdateIsRefused) {
  engine::LogCapture log;
  RecordingBehaviour* b = Add(scene.CreateObject("Nested"), "n");
  b->onUpdate = [&](RecordingBehaviour&) { scene.Update(); };
  Frame(scene);
  EXPECT_EQ(b->updates, 1);
  EXPECT_TRUE(log.ContainsWarning("Update called from inside its own frame"));
}

}  // namespace
