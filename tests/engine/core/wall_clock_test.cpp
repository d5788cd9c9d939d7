/*
 * Checks a process-wide clock that either follows the system or stands at a manually set time. The
 * mode and the manual time are static state shared by all tests, so the fixture goes back to the
 * system clock after each one.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/utc_time.h"

namespace {

using namespace std::chrono_literals;
using engine::WallClock;

class WallClockTest : public ::testing::Test {
 protected:
  // Without this, a test that froze the clock would leave it frozen for whatever runs next in the
  // same process.
  void TearDown() override { WallClock::UseSystem(); }
  const WallClock::TimePoint start_ = *engine::ParseUtcStamp("2026-12-22T18:48:09Z");
};

TEST_F(WallClockTest, ManualClockStandsStillUntilAdvanced) {
  WallClock::SetManual(start_);
  EXPECT_TRUE(WallClock::IsManual());
  EXPECT_EQ(WallClock::UtcNow(), start_);
  EXPECT_EQ(WallClock::UtcNow(), start_);
  WallClock::Advance(90s);
  EXPECT_EQ(engine::FormatIsoUtc(WallClock::UtcNow()), "2026-12-22T18:49:39Z");
  WallClock::Advance(-3600s);
  EXPECT_EQ(engine::FormatIsoUtc(WallClock::UtcNow()), "2026-12-22T17:49:39Z");
  WallClock::Advance(std::chrono::duration<double>(0.25));
  // The steps add up: 90 - 3600 = -3510 s, plus a quarter second that must not be rounded away.
  EXPECT_EQ(WallClock::UtcNow() - start_, -3510s + 250ms);
  WallClock::SetManual(start_);
  EXPECT_EQ(WallClock::UtcNow(), start_);
}

TEST_F(WallClockTest, UseSystemFollowsTheSystemClockAgain) {
  WallClock::SetManual(start_);
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsManual());
  // The two clocks are read one after the other, so the check allows for a slow machine instead of
  // asking for equality.
  const auto drift = WallClock::UtcNow() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), 5s);
}

TEST_F(WallClockTest, AdvancingTheSystemClockFreezesItAtNowPlusTheStep) {
  WallClock::UseSystem();
  WallClock::Advance(3600s);
  EXPECT_TRUE(WallClock::IsManual());
  const auto ahead = WallClock::UtcNow() - std::chrono::system_clock::now();
  EXPECT_GT(ahead, 3595s);
  EXPECT_LT(ahead, 3605s);
}

TEST_F(WallClockTest, UnusableStepsAreRefusedAndLogged) {
  WallClock::SetManual(start_);
  engine::LogCapture log;
  // A step of 1e12 s is finite but lies far beyond the roughly 9.2e9 s that a 64-bit nanosecond
  // clock can hold.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e12, -1e12}) {
    SCOPED_TRACE(bad);
    WallClock::Advance(std::chrono::duration<double>(bad));
    EXPECT_EQ(WallClock::UtcNow(), start_);
  }
  EXPECT_EQ(log.Count("WallClock"), 4u);
  EXPECT_TRUE(log.ContainsWarning("cannot advance"));
}

}  // namespace
