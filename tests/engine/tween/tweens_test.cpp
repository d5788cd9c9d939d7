/*
 * Tests the tween engine on plain values: how a tween reads its start, writes each step, finishes,
 * waits, loops and is killed. Tweens are started through the static Tweens calls, shaped by
 * chained setters and stepped by the fixture's Frames. They write straight into local variables of
 * the test, so those must outlive them; the fixture kills whatever is left before and after each
 * test. Later tests cover what callbacks may do while a step is running, and the reuse of finished
 * tweens.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Time;
using engine::Tween;
using engine::Tweens;
using engine::TweenUpdate;

class ValueTweens : public testing_support::TweenTest {};

TEST_F(ValueTweens, DefaultEaseIsOutQuadFromTheCurrentValueToTheEnd) {
  float v = 2.f;
  Tweens::To(&v, 10.f, 1.f);
  Frames(32);  // half way in time: 3/4 of the way in value
  // OutQuad at 0.5 is 0.75, so the value is 2 + 0.75 * (10 - 2) = 8.
  EXPECT_FLOAT_EQ(v, 8.f);
  Frames(32);
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ValueTweens, VectorsAndColoursBlendEveryComponent) {
  glm::vec3 p{0.f};
  Color c{0.f, 0.f, 0.f, 0.f};
  Tweens::To(&p, glm::vec3(4.f, -4.f, 8.f), 1.f).SetEase(Ease::Linear);
  // The getter and setter form serves values that are not reached through a pointer. Both tweens
  // are linear, so a quarter of the time gives a quarter of each component.
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1.f, 1.f, 1.f, 1.f}, 1.f).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_FLOAT_EQ(p.x, 1.f);
  EXPECT_FLOAT_EQ(p.y, -1.f);
  EXPECT_FLOAT_EQ(p.z, 2.f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  Frames(48);
  EXPECT_EQ(c, (Color{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(ValueTweens, CompletionIsCalledOnceAfterTheLastWrite) {
  float v = 0.f;
  int completed = 0;
  // Neither the start nor the end value, so it also shows if the callback did not run.
  float seenAtCompletion = -1.f;
  Tweens::To(&v, 1.f, 0.25f).OnComplete([&] {
    ++completed;
    seenAtCompletion = v;
  });
  // Four times the length of the tween, leaving room for a second completion to show up.
  Frames(64);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(seenAtCompletion, 1.f);
}

TEST_F(ValueTweens, KillStopsWhereItIsUnlessAskedToComplete) {
  float a = 0.f;
  float b = 0.f;
  float other = 0.f;
  int completions = 0;
  Tweens::To(&a, 1.f, 1.f).OnComplete([&] { ++completions; });  // the pointer is its target
  // A delay has no value of its own, so it is given the address of a as its target and one Kill
  // reaches both tweens.
  Tweens::Delay(1.f).SetTarget(&a).OnComplete([&] { ++completions; });
  Tweens::To(&b, 1.f, 1.f).OnComplete([&] { ++completions; });
  Tweens::To(&other, 1.f, 1.f);
  Frames(16);
  const float aAtKill = a;
  EXPECT_GT(aAtKill, 0.f);
  EXPECT_EQ(Tweens::Kill(&a), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  // With true the tween jumps to its end value and calls its completion. That is the single
  // completion counted; the two killed above add none.
  EXPECT_EQ(Tweens::Kill(&b, true), 1);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_EQ(completions, 1);
  Frames(64);
  EXPECT_FLOAT_EQ(a, aAtKill);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(other, 1.f);  // untouched by either kill
  // A null target is accepted and counts no tweens.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(ValueTweens, AHandleKillsAndCompletesItsOwnTweenAndIsHarmlessAfterwards) {
  float v = 0.f;
  int completions = 0;
  Tween t = Tweens::To(&v, 5.f, 1.f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(t.IsActive());
  t.Complete();
  EXPECT_FLOAT_EQ(v, 5.f);  // a tween completed before it started still ends at its end
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  // The setters still chain on a finished handle but change nothing; had this callback been taken
  // up, completions could go past 1.
  t.SetDelay(1.f).SetEase(Ease::Linear).OnComplete([&] { completions += 10; });
  Frames(64);
  EXPECT_EQ(completions, 1);
}

TEST_F(ValueTweens, DelayWaitsThenReadsTheStartValue) {
  float v = 0.f;
  Tweens::To(&v, 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_FLOAT_EQ(v, 0.f);
  v = 6.f;  // changed during the wait: the tween starts from here
  // Brings the total to 32 frames, exactly the 0.5 s delay, so no time has been spent on the tween
  // itself yet.
  Frames(16);
  EXPECT_FLOAT_EQ(v, 6.f);  // the wait just ended
  Frames(32);
  // Halfway from 6, not from 0: 6 + 0.5 * (10 - 6) = 8.
  EXPECT_FLOAT_EQ(v, 8.f);
  Frames(32);
  EXPECT_FLOAT_EQ(v, 10.f);
}

TEST_F(ValueTweens, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  Tweens::Delay(0.5f).OnComplete([&] { ++calls; });
  // 31 frames are 0.484 s, one frame short of the delay.
  Frames(31);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(64);
  EXPECT_EQ(calls, 1);
}

TEST_F(ValueTweens, GameTimeTweensPauseWithTheTimeScaleAndRealTimeOnesGoOn) {
  float game = 0.f;
  float real = 0.f;
  Tweens::To(&game, 1.f, 1.f).SetEase(Ease::Linear);
  Tweens::To(&real, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::UnscaledTime);
  // Set after both tweens were started, so the scale is applied as they step rather than fixed at
  // their start.
  Time::SetTimeScale(0.f);
  Frames(32);
  EXPECT_FLOAT_EQ(game, 0.f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(2.f);
  // 16 frames are 0.25 s of real time and, at scale 2, 0.5 s of game time: real goes from 0.5 to
  // 0.75 and game from 0 to 0.5.
  Frames(16);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(ValueTweens, LoopsRestartOrComeBackAndEndlessOnesNeverComplete) {
  struct Case {
    int loops;
    engine::LoopType type;
    int frames;
    float expected;
    bool completed;
  };
  // A linear 0 -> 1 over 0.25 s (16 frames).
  const std::vector<Case> cases = {
      {3, engine::LoopType::Restart, 40, 0.5f, false},  // half way through the third play
      {3, engine::LoopType::Restart, 48, 1.f, true},   {2, engine::LoopType::Yoyo, 24, 0.5f, false},  // on the way back
      {2, engine::LoopType::Yoyo, 32, 0.f, true},  // a yoyo of two plays ends where it began
      {-1, engine::LoopType::Yoyo, 200, 0.5f, false},
  };
  // One play takes 16 frames. 40 frames are 2.5 plays, 24 are 1.5 with the second running
  // backwards, and 200 are 12.5, where the thirteenth play runs forwards and stands at 0.5 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    float v = 0.f;
    bool completed = false;
    Tweens::To(&v, 1.f, 0.25f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
    Frames(c.frames);
    EXPECT_NEAR(v, c.expected, 1e-5f);
    EXPECT_EQ(completed, c.completed);
    // Some cases leave a tween running, and it points at v and completed, which end with this pass
    // of the loop.
    Tweens::KillAll();
  }
}

TEST_F(ValueTweens, ALongFramePassesManyShortLoopsAtOnce) {
  float v = 0.f;
  Tweens::To(&v, 1.f, 0.001f).SetEase(Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  // Lifts the limit on a single frame's time, which could otherwise cut the 5 s short.
  Time::SetMaximumDeltaTime(10.f);
  Frames(1, 5.0);  // 5000 plays in one step
  // Where exactly 5000 plays land depends on rounding, since 0.001f is not exact, so only the
  // range is checked.
  EXPECT_GE(v, 0.f);
  EXPECT_LE(v, 1.f);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(ValueTweens, TheDefaultEaseIsASetting) {
  Tweens::SetDefaultEase(Ease::Linear);
  float v = 0.f;
  Tweens::To(&v, 1.f, 1.f);
  Frames(32);
  // Halfway in time is halfway in value; the usual OutQuad would give 0.75. The fixture puts
  // OutQuad back afterwards.
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(ValueTweens, BadArgumentsAreReportedAndMadeHarmless) {
  engine::LogCapture log;
  float v = 0.f;
  int completions = 0;
  // The bad duration is taken as zero rather than refused, so the tween still completes and code
  // waiting for it goes on.
  Tweens::To(&v, 3.f, std::numeric_limits<float>::quiet_NaN()).OnComplete([&] { ++completions; });
  Tweens::To(&v, 3.f, 1.f).SetDelay(-1.f).SetLoops(0);
  // The cast gives the null pointer a type, which a bare nullptr would not. The handle that comes
  // back is simply not active.
  EXPECT_FALSE(Tweens::To(static_cast<float*>(nullptr), 1.f, 1.f).IsActive());
  Frames(1);
  EXPECT_EQ(completions, 1);  // a zero-length tween ends at its end on the first step
  EXPECT_TRUE(log.ContainsWarning("a duration must be a finite number of seconds, at least 0; got nan"));
  EXPECT_TRUE(log.ContainsWarning("a delay must be a finite number of seconds"));
  EXPECT_TRUE(log.ContainsWarning("loops must be at least 1"));
  EXPECT_TRUE(log.ContainsWarning("no float to tween"));
}

TEST_F(ValueTweens, CallbacksMayKillAndStartTweensIncludingTheirOwn) {
  float v = 0.f;
  int writes = 0;
  // A setter that kills its own tween on its third write.
  Tweens::To([&] { return v; },
             [&](float x) {
               v = x;
               // The address of writes serves as a mere label for the tween; nothing is tweened
               // into it. The kill arrives while the tween is in the middle of its own step.
               if (++writes == 3) Tweens::Kill(&writes);
             },
             1.f, 1.f)
      .SetTarget(&writes);
  // A completion that restarts a tween on the same target: the new one waits for the next step.
  float chained = 0.f;
  int restarts = 0;
  // Refers to itself by reference, so it must outlive the chain it starts. The first two
  // completions each start another tween and the third stops: chained goes 1, 2, 3.
  std::function<void()> again = [&] {
    if (++restarts < 3) Tweens::To(&chained, chained + 1.f, 0.f).SetTarget(&restarts).OnComplete(again);
  };
  Tweens::To(&chained, 1.f, 0.f).SetTarget(&restarts).OnComplete(again);
  // All the tweens of the chain have zero length. If new ones ran in the step that started them,
  // chained would already be 3 here.
  Frames(1);
  EXPECT_FLOAT_EQ(chained, 1.f);
  Frames(10);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(restarts, 3);
  EXPECT_FLOAT_EQ(chained, 3.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ValueTweens, AStepFromInsideACallbackIsRefused) {
  engine::LogCapture log;
  float v = 0.f;
  Tweens::To([&] { return v; },
             [&](float x) {
               v = x;
               // A nested step would advance tweens twice in one frame, so it is turned away with
               // a warning and the outer step goes on.
               Tweens::Update();
             },
             1.f, 1.f)
      .SetEase(Ease::Linear);
  Frames(32);
  EXPECT_FLOAT_EQ(v, 0.5f);  // stepped once per frame, not twice
  EXPECT_TRUE(log.ContainsWarning("Update called from inside a tween callback"));
}

TEST_F(ValueTweens, FinishedTweensAreReusedSoTheGameDoesNotAllocateAsItRuns) {
  float values[8] = {};
  // Earlier tests in this process may have grown the pool already; it must not grow past that.
  const std::size_t before = Tweens::Manager().poolSize();
  // 400 tweens are started in all but at most 8 at a time. Without reuse the pool would grow with
  // every round.
  for (int round = 0; round < 50; ++round) {
    for (float& v : values) Tweens::To(&v, 1.f, 0.05f);
    // Four frames are 0.0625 s, just over the 0.05 s length, so all eight are finished before the
    // next round.
    Frames(4);
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_LE(Tweens::Manager().poolSize(), std::max<std::size_t>(before, 8u));
}

}  // namespace
