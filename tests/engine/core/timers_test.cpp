#include "engine/core/timers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::Time;
using engine::Timers;

// A fresh clock and no timers; Step runs one frame the way the frame loop does.
class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Timers::CancelAll();
  }
  void TearDown() override {
    Timers::CancelAll();
    Time::Reset();
  }
  static void Step(double seconds) {
    Time::Advance(seconds);
    Timers::Update();
  }
  static void Run(double seconds, double step) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i) Step(step);
  }
};

TEST_F(TimersTest, RepeatingFiresFirstAfterDelayThenEveryInterval) {
  std::vector<float> firedAt;
  Timers::InvokeRepeating([&] { firedAt.push_back(Time::time()); }, 2.0, 1.0);
  Run(5.0, 0.25);
  EXPECT_EQ(firedAt, (std::vector<float>{2.f, 3.f, 4.f, 5.f}));
}

TEST_F(TimersTest, RunsOnGameTimeSoAPauseHoldsItBack) {
  int calls = 0;
  Timers::InvokeRepeating([&] { ++calls; }, 1.0, 1.0);
  Time::SetTimeScale(0.f);
  Run(10.0, 0.1);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(2.f);
  Run(1.0, 0.1);  // two game seconds
  EXPECT_EQ(calls, 2);
}

TEST_F(TimersTest, LongFrameFiresOncePerIntervalMissedInTimeOrder) {
  Time::SetMaximumDeltaTime(10.f);
  std::vector<std::string> order;
  // 'a' as a char: g++ 12 warns falsely (-Wrestrict) on "a" + a temporary string.
  Timers::InvokeRepeating([&] { order.push_back('a' + std::to_string(std::lround(Time::time()))); }, 1.0, 1.0);
  Timers::InvokeRepeating([&] { order.push_back("b"); }, 1.5, 2.0);
  Step(4.0);
  // a is due at 1, 2, 3, 4 and b at 1.5, 3.5: all fire in one pass, earliest first.
  EXPECT_EQ(order, (std::vector<std::string>{"a4", "b", "a4", "a4", "b", "a4"}));
}

// Frames with nothing due return at once; a timer scheduled meanwhile, sooner than the one waiting,
// or after everything was cancelled, still fires on time.
TEST_F(TimersTest, ATimerScheduledDuringAQuietStretchFiresOnTime) {
  std::vector<std::string> fired;
  const auto note = [&](const char* name) {
    return [&fired, name] { fired.push_back(name + std::string("@") + std::to_string(std::lround(Time::time() * 4))); };
  };
  const Timers::Id late = Timers::Invoke(note("late"), 10.0);
  Run(3.0, 0.25);
  Timers::Invoke(note("sooner"), 0.5);
  Run(1.0, 0.25);
  Timers::Cancel(late);
  Run(8.0, 0.25);
  Timers::CancelAll();
  Timers::Invoke(note("after all"), 1.0);
  Run(2.0, 0.25);
  EXPECT_EQ(fired, (std::vector<std::string>{"sooner@14", "after all@52"}));  // at 3.5 s and 13 s
  EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(TimersTest, InvokeFiresOnceAndIsThenNoLongerScheduled) {
  int calls = 0;
  const Timers::Id id = Timers::Invoke([&] { ++calls; }, 0.5);
  EXPECT_TRUE(Timers::IsScheduled(id));
  Step(0.25);
  EXPECT_EQ(calls, 0);
  Step(0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Timers::IsScheduled(id));
  Run(5.0, 0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(TimersTest, CallMayCancelItselfEvenWhenSeveralIntervalsAreDue) {
  Time::SetMaximumDeltaTime(10.f);
  int calls = 0;
  Timers::Id id = 0;
  id = Timers::InvokeRepeating(
      [&] {
        if (++calls == 2) Timers::Cancel(id);
      },
      1.0, 1.0);
  Step(5.0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(Timers::IsScheduled(id));
}

TEST_F(TimersTest, CallMayCancelAnotherDueInTheSamePass) {
  int first = 0;
  int second = 0;
  Timers::Id secondId = 0;
  Timers::Invoke(
      [&] {
        ++first;
        Timers::Cancel(secondId);
      },
      1.0);
  secondId = Timers::InvokeRepeating([&] { ++second; }, 1.0, 1.0);
  Run(3.0, 0.25);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(TimersTest, CallMayCancelAllTimers) {
  Time::SetMaximumDeltaTime(10.f);
  int later = 0;
  Timers::Invoke([] { Timers::CancelAll(); }, 1.0);
  Timers::InvokeRepeating([&] { ++later; }, 2.0, 1.0);
  Step(5.0);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(TimersTest, CallsScheduledInsideACallWaitForTheNextUpdate) {
  std::vector<int> calls;
  Timers::Invoke(
      [&] {
        calls.push_back(1);
        Timers::Invoke([&] { calls.push_back(2); }, 0.0);
        Timers::Invoke([&] { calls.push_back(3); }, 1.0);
      },
      0.5);
  Run(0.5, 0.25);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  Timers::Update();  // the zero-delay call is due now, without time moving on
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  Run(1.0, 0.25);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimersTest, CallThatReschedulesItselfWithNoDelayCannotSpinAFrame) {
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    Timers::Invoke(again, 0.0);
  };
  Timers::Invoke(again, 0.0);
  for (int i = 0; i < 3; ++i) Step(0.1);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimersTest, DegenerateDelaysAndIntervalsNeitherHangNorVanish) {
  Time::SetMaximumDeltaTime(1000.f);
  Step(1000.0);
  engine::LogCapture log;
  int nanDelay = 0;
  int tinyInterval = 0;
  Timers::Invoke([&] { ++nanDelay; }, std::nan(""));
  // Too small to move a due time of 1000 s: must fire once per frame, not forever.
  Timers::InvokeRepeating([&] { ++tinyInterval; }, 0.0, 1e-300);
  EXPECT_TRUE(log.ContainsWarning("NaN"));
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(nanDelay, 1);
  EXPECT_EQ(tinyInterval, 2);
  EXPECT_EQ(Timers::Invoke(nullptr, 1.0), 0u);  // nothing to call: nothing scheduled
}

TEST_F(TimersTest, StaysPreciseAfterMonthsOfGameTime) {
  // At 1e7 s a float of game time moves in whole seconds; a short delay must still mean short.
  Time::SetMaximumDeltaTime(1000.f);
  for (int i = 0; i < 10000; ++i) Time::Advance(1000.0);
  Time::SetMaximumDeltaTime(1.f / 3.f);
  int frames = 0;
  bool fired = false;
  Timers::Invoke([&] { fired = true; }, 0.1);
  while (!fired && frames < 120) {
    Step(1.0 / 60.0);
    ++frames;
  }
  EXPECT_TRUE(fired);
  EXPECT_LE(frames, 7);
}

}  // namespace
