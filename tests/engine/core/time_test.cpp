#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Time;

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, LongFrameIsClampedForGameTimeButNotForRealTime) {
  Time::SetMaximumDeltaTime(0.25f);
  Time::Advance(1.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
  Time::Advance(0.1);  // under the cap: passes unchanged
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::time(), 0.35f);
}

TEST_F(TimeTest, TimeScaleScalesGameTimeOnly) {
  struct Case {
    float scale;
    float expectedDelta;
  };
  // The clamp (1/3 s by default) applies to the real frame before scaling.
  const std::vector<Case> cases = {{1.f, 0.1f}, {2.f, 0.2f}, {0.5f, 0.05f}, {0.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Time::Reset();
    Time::SetTimeScale(c.scale);
    for (int i = 0; i < 10; ++i) Time::Advance(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta);
    EXPECT_NEAR(Time::time(), c.expectedDelta * 10, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);  // real time goes on, paused or not
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::frameCount(), 10);
  }
  Time::Reset();
  Time::SetTimeScale(3.f);
  Time::Advance(1.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f);  // clamped to 1/3, then tripled
}

TEST_F(TimeTest, UnusableTimeScalesPauseInsteadOfPoisoningTheClock) {
  for (float scale : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(scale);
    Time::Reset();
    Time::SetTimeScale(scale);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Time::Advance(0.1);
    EXPECT_EQ(Time::time(), 0.f);
    EXPECT_TRUE(std::isfinite(Time::deltaTime()));
  }
}

TEST_F(TimeTest, BrokenFrameTimesCountAsEmptyFrames) {
  Time::Advance(0.1);
  for (double bad :
       {-0.5, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    Time::Advance(bad);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.1);
  }
  EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(TimeTest, MaximumDeltaTimeRefusesValuesThatWouldStopTheClock) {
  engine::LogCapture log;
  for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
    Time::SetMaximumDeltaTime(bad);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.f / 3.f);
  }
  EXPECT_EQ(log.Count("maximum delta time"), 3u);
  EXPECT_TRUE(log.ContainsWarning("maximum delta time"));
  Time::SetMaximumDeltaTime(0.05f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.05f);
}

TEST_F(TimeTest, SmoothedDeltaFollowsTheFrameTimeGradually) {
  Time::Advance(0.1);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.1f);  // seeded by the first frame
  Time::Advance(0.2);
  const float afterOne = Time::smoothDeltaTime();
  EXPECT_GT(afterOne, 0.1f);
  EXPECT_LT(afterOne, 0.15f);  // one slow frame moves it only part of the way
  for (int i = 0; i < 100; ++i) Time::Advance(0.2);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.2f, 1e-4);
  // It smooths game time: pausing brings it down to zero.
  Time::SetTimeScale(0.f);
  for (int i = 0; i < 100; ++i) Time::Advance(0.2);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.f, 1e-4);
}

TEST_F(TimeTest, LongRunsKeepAdvancingDespiteFloatPrecision) {
  // Get to about eleven and a half days of game time quickly, then run ordinary 60 fps frames.
  Time::SetMaximumDeltaTime(1000.f);
  for (int i = 0; i < 1000; ++i) Time::Advance(1000.0);
  const double start = Time::timeAsDouble();
  const float startFloat = Time::time();
  ASSERT_NEAR(start, 1e6, 1e-6);
  Time::SetMaximumDeltaTime(1.f / 3.f);
  // A float accumulator would stall here: 1/60 s is below half the float spacing at 1e6 s.
  for (int i = 0; i < 600; ++i) Time::Advance(1.0 / 60.0);
  EXPECT_NEAR(Time::timeAsDouble() - start, 10.0, 1e-4);
  EXPECT_NEAR(Time::time() - startFloat, 10.f, 0.0625f);
}

TEST_F(TimeTest, ResetRestoresAFreshClock) {
  Time::SetTimeScale(2.f);
  Time::SetMaximumDeltaTime(5.f);
  Time::Advance(2.0);
  Time::Reset();
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.f);
  EXPECT_EQ(Time::smoothDeltaTime(), 0.f);
  EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.f / 3.f);
  Time::Advance(0.5);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.f / 3.f);  // the next frame seeds smoothing again
}

}  // namespace
