/*
 * Runs the tweens that drive a scene object's transform: moves, scales, punches and jumps. Each
 * test creates objects in the fixture's scene, starts tweens, steps time with Frames and reads the
 * transform back. A default frame is 1/64 s, so frame counts stand for exact times: 16 frames are
 * 0.25 s and 64 are one second. The later tests rest on the order inside a frame, where tweens
 * step before the scene removes destroyed objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween_test_fixture.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Transform;
using engine::Tweens;

class TransformTweens : public testing_support::TweenTest {
 protected:
  // The scene owns the object, so the reference holds until that object is destroyed.
  Transform& NewTransform(const char* name = "Node") { return scene.CreateObject(name)->transform(); }
};

TEST_F(TransformTweens, MovesAndScalesReachTheirEnds) {
  Transform& parent = NewTransform("Parent");
  Transform& child = scene.CreateObject("Child", &parent.sceneObject())->transform();
  parent.SetPosition({5, 0, 0});
  parent.SetLocalScale(2.f);
  Transform& t = NewTransform();
  Tweens::Move(child, {0, 0, 4}, 0.5f);  // world position, under a moved and scaled parent
  Tweens::Scale(t, 3.f, 0.5f).SetEase(Ease::Linear);
  // 0.25 s is half of the tween, and linear from 1 to 3 that gives 2. The move keeps the default
  // ease and is checked at its end.
  Frames(16);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.f);
  Frames(16);
  EXPECT_NEAR(child.position().x, 0.f, 1e-6f);
  EXPECT_FLOAT_EQ(child.position().z, 4.f);
  // The world target x of 0 lies under a parent at 5 with scale 2, so the local x is (0 - 5) / 2 =
  // -2.5.
  EXPECT_FLOAT_EQ(child.localPosition().x, -2.5f);
  EXPECT_FLOAT_EQ(t.localScale().z, 3.f);
}

TEST_F(TransformTweens, OneAxisMoveLeavesTheOthersToWhoeverElseMovesThem) {
  Transform& t = NewTransform();
  Tweens::MoveY(t, 1.f, 1.f).SetEase(Ease::Linear);
  Frames(32);
  // The current y is passed back in so that this call changes x and z alone. If the tween wrote a
  // whole position, its next step would undo both.
  t.SetPosition({7, t.position().y, -2});  // someone else walks it meanwhile
  Frames(32);
  EXPECT_FLOAT_EQ(t.position().x, 7.f);
  EXPECT_FLOAT_EQ(t.position().y, 1.f);
  EXPECT_FLOAT_EQ(t.position().z, -2.f);
}

TEST_F(TransformTweens, PunchPeaksNearItsSizeAndReturnsToTheScaleItStartedFrom) {
  struct Case {
    glm::vec3 start;
    float elasticity;
    bool swingsBelow;
  };
  const std::vector<Case> cases = {
      {glm::vec3(1.f), 1.f, true}, {glm::vec3(2.f), 1.f, true}, {glm::vec3(1.f), 0.f, false}};
  for (const Case& c : cases) {
    // Gives 11, 12 and 1 for the three cases, so a failure names its case.
    SCOPED_TRACE(c.start.x + 10.f * c.elasticity);
    Transform& t = NewTransform();
    t.SetLocalScale(c.start);
    Tweens::PunchScale(t, glm::vec3(0.25f), 0.25f, 10, c.elasticity);
    float highest = c.start.x;
    float lowest = c.start.x;
    // At the usual frame length a 0.25 s punch would be sampled 16 times and its peaks could fall
    // between samples.
    for (int i = 0; i < 1000; ++i) {  // fine steps to see the peaks
      Frames(1, 0.25 / 1000.0);
      highest = std::max(highest, t.localScale().x);
      lowest = std::min(lowest, t.localScale().x);
    }
    // A thousand steps of 0.25 / 1000 need not add up to exactly 0.25, so one full frame carries
    // the punch past its end.
    Frames(1);
    EXPECT_GT(highest, c.start.x + 0.22f);
    EXPECT_LE(highest, c.start.x + 0.25f);
    // With elasticity 1 the scale swings more than 0.1 below its start; with 0 it must not.
    EXPECT_EQ(lowest < c.start.x - 0.1f, c.swingsBelow);
    EXPECT_GE(lowest, c.start.x - 0.25f);
    // Compared with ==, not with a tolerance: a small error left by each punch would add up over
    // many.
    EXPECT_EQ(t.localScale(), c.start);  // exactly back
    EXPECT_FALSE(Tweens::IsTweening(&t));
  }
}

TEST_F(TransformTweens, PunchOnOneAxisLeavesTheOthers) {
  Transform& t = NewTransform();
  Tweens::PunchScale(t, {0.3f, 0.3f, 0.f}, 0.25f);
  // Two frames are well inside the 0.25 s, so x is read in mid-swing.
  Frames(2);
  EXPECT_NE(t.localScale().x, 1.f);
  EXPECT_FLOAT_EQ(t.localScale().z, 1.f);
}

TEST_F(TransformTweens, KillThenResetThenPunchStartsFromTheResetScale) {
  Transform& t = NewTransform();
  Tweens::PunchScale(t, 0.25f, 0.25f);
  Frames(3);
  // Kill leaves the scale wherever the swing had taken it. The reset must come after it and before
  // the new punch, which returns to the scale it finds at its start.
  Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  Tweens::PunchScale(t, 0.25f, 0.25f);
  Frames(64);
  EXPECT_EQ(t.localScale(), glm::vec3(1.f));
}

TEST_F(TransformTweens, UnderReducedMotionAPunchIsShorterAndSmaller) {
  Transform& full = NewTransform("Full");
  Tweens::PunchScale(full, 0.4f, 0.5f);
  // The setting takes effect when a tween is started: full began before it was turned on, and
  // reduced keeps its shorter form after it is turned off again.
  engine::Motion::SetReduced(true);
  Transform& reduced = NewTransform("Reduced");
  Tweens::PunchScale(reduced, 0.4f, 0.5f);
  // The setting is static and the fixture's Reset does not touch it, so it has to be put back
  // here.
  engine::Motion::SetReduced(false);
  float fullSwing = 0.f, reducedSwing = 0.f;
  // 0.3125 s lies between the reduced length of 0.25 s and the full 0.5 s.
  for (int i = 0; i < 20; ++i) {  // 0.3125 s
    Frames(1);
    fullSwing = std::max(fullSwing, std::abs(full.localScale().x - 1.f));
    reducedSwing = std::max(reducedSwing, std::abs(reduced.localScale().x - 1.f));
  }
  EXPECT_FALSE(Tweens::IsTweening(&reduced)) << "done in half the time";
  EXPECT_EQ(reduced.localScale(), glm::vec3(1.f));
  EXPECT_TRUE(Tweens::IsTweening(&full));
  EXPECT_LE(reducedSwing, 0.2f) << "half the swing";
  EXPECT_GT(fullSwing, 0.2f);
}

TEST_F(TransformTweens, JumpArcsOverTheLineAndLandsOnTheTarget) {
  struct Case {
    int jumps;
    float progress;
    float height;  // above the straight line, in units of the power
  };
  // One jump follows 4p(1 - p): 1 at the middle and 0.75 at a quarter. With two jumps a quarter is
  // the top of the first, and the half is the landing between them.
  const std::vector<Case> cases = {{1, 0.5f, 1.f}, {1, 0.25f, 0.75f}, {2, 0.25f, 1.f}, {2, 0.5f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps * 10 + c.progress);
    Transform& t = NewTransform();
    t.SetPosition({0, 0, 0});
    Tweens::Jump(t, {4, 0, 8}, 2.f, c.jumps, 1.f).SetEase(Ease::Linear);
    const int frames = static_cast<int>(c.progress * 64);
    Frames(frames);
    // Start and target both have y 0, so y is the height itself: 2 * 0.75 = 1.5 for the second
    // case.
    EXPECT_NEAR(t.position().y, 2.f * c.height, 1e-5f);
    EXPECT_NEAR(t.position().z, 8.f * c.progress, 1e-5f);
    Frames(64 - frames);
    EXPECT_EQ(t.position(), glm::vec3(4, 0, 8));
  }
}

TEST_F(TransformTweens, TweensOfADestroyedObjectStopWithoutTouchingIt) {
  SceneObject* object = scene.CreateObject("Doomed");
  // Turns false once the object is gone, when the raw pointer may no longer be used.
  const engine::SceneHandle handle = object->Handle();
  int writes = 0;
  int completions = 0;
  Tweens::Move(object->transform(), {1, 1, 1}, 1.f).OnComplete([&] { ++completions; });
  Tweens::PunchScale(object->transform(), glm::vec3(0.5f), 1.f);
  // A value tween writing into the object, linked to it.
  Tweens::To([] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1.f).SetLink(*object);
  Frames(4);
  const int writesBefore = writes;
  // Only asks for the removal; the object lives until the scene ends the frame.
  engine::Destroy(object);
  Frames(1);  // the object goes at the end of this frame, after the tweens' last step
  ASSERT_FALSE(handle);
  Frames(64);
  // The one extra write belongs to the frame of the destruction, in which tweens step before the
  // object goes.
  EXPECT_EQ(writes, writesBefore + 1);
  // Losing the object stops a tween without counting as completion.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TransformTweens, ATweenThatOutlivesItsObjectsDelayAlsoStops) {
  SceneObject* object = scene.CreateObject("Short-lived");
  Tweens::Scale(object->transform(), 0.f, 0.5f).SetDelay(0.5f);
  // The object goes at the end of the first frame, while the tween is still waiting out its delay
  // and has not read a start value.
  engine::Destroy(object);
  Frames(64);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TransformTweens, TheRemovalSequenceOfAViewEndsInItsDestruction) {
  // Punch, then after half a second shrink to nothing, then destroy: as an enemy view leaves.
  SceneObject* view = scene.CreateObject("EnemyView");
  const engine::SceneHandle handle = view->Handle();
  Transform& t = view->transform();
  Tweens::PunchScale(t, glm::vec3(1.1f), 0.25f);
  // The punch ends at 0.25 s, before the delay does, so the two never write the scale together and
  // the shrink starts from the settled size.
  Tweens::Scale(t, 0.f, 0.5f).SetDelay(0.5f).OnComplete([handle] { engine::Destroy(handle); });
  Frames(63);
  EXPECT_TRUE(handle);
  // Frame 64 reaches 0.5 + 0.5 s. The completion asks for the destruction during the tween step,
  // and the same frame's end carries it out.
  Frames(1);
  EXPECT_FALSE(handle);
}

}  // namespace
