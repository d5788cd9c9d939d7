/*
 * Checks the conversion between UTC time points and their text stamps, then the arithmetic on such
 * points near the edges of the clock's range. At builds times from calendar parts, while the
 * arithmetic tables also parse stamps to state inputs and expected results, so a broken parser
 * makes those tests fail as well. Unusable input has to come back as an empty optional, or as zero
 * seconds with a reason in words, rather than as a wrapped or adjusted time.
 */
#include "engine/core/utc_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using engine::FormatIsoUtc;
using engine::ParseUtcStamp;
using engine::UtcTimePoint;

// The sum has whole-second precision; the cast brings it to the clock's own ticks, so it can be
// compared directly with parsed results and shifted by milliseconds.
UtcTimePoint At(year_month_day date, int h, int m, int s) {
  return time_point_cast<system_clock::duration>(sys_days{date} + hours{h} + minutes{m} + seconds{s});
}

TEST(UtcTime, FormatsTheFixedIsoForm) {
  EXPECT_EQ(FormatIsoUtc(At(2026y / 12 / 22, 18, 48, 9)), "2026-12-22T18:48:09Z");
  EXPECT_EQ(FormatIsoUtc(UtcTimePoint{}), "1970-01-01T00:00:00Z");
  // Fractions are dropped toward the earlier second, also before the epoch.
  EXPECT_EQ(FormatIsoUtc(At(2026y / 1 / 2, 3, 4, 5) + 999ms), "2026-01-02T03:04:05Z");
  // Half a second before the epoch is -0.5 s: rounding down gives -1, which is 23:59:59, while
  // cutting toward zero would give midnight of 1970.
  EXPECT_EQ(FormatIsoUtc(UtcTimePoint{} - 500ms), "1969-12-31T23:59:59Z");
}

TEST(UtcTime, IsoStampsRoundTrip) {
  for (const UtcTimePoint t : {At(2026y / 12 / 22, 18, 48, 9), At(2024y / 2 / 29, 0, 0, 0),
                               At(2000y / 1 / 1, 23, 59, 59), At(1999y / 12 / 31, 12, 0, 0)}) {
    const std::string text = FormatIsoUtc(t);
    SCOPED_TRACE(text);
    const auto back = ParseUtcStamp(text);
    ASSERT_TRUE(back.has_value());
    // Exact equality works because the samples are whole seconds; a fraction would be lost in the
    // text.
    EXPECT_EQ(*back, t);
  }
}

// The slash form puts the month first, so 1/2/2026 is 2 January. Hour 12 stands for 0 before the
// day period is applied: 12:59:59 AM becomes 00:59:59, 12 PM becomes 12 and 6 PM becomes 18.
TEST(UtcTime, ReadsBothFormsAndSurroundingWhitespace) {
  struct Case {
    std::string text;
    UtcTimePoint expected;
  };
  const std::vector<Case> cases = {
      {"2026-12-22T18:48:09Z", At(2026y / 12 / 22, 18, 48, 9)},
      {"12/22/2026 6:48:09 PM", At(2026y / 12 / 22, 18, 48, 9)},
      {"1/2/2026 12:00:00 AM", At(2026y / 1 / 2, 0, 0, 0)},   // midnight
      {"1/2/2026 12:00:00 PM", At(2026y / 1 / 2, 12, 0, 0)},  // noon
      {"1/2/2026 12:59:59 AM", At(2026y / 1 / 2, 0, 59, 59)},
      {"1/2/2026 11:59:59 PM", At(2026y / 1 / 2, 23, 59, 59)},
      {"01/02/2026 01:00:00 AM", At(2026y / 1 / 2, 1, 0, 0)},
      {"2/29/2024 7:30:00 AM", At(2024y / 2 / 29, 7, 30, 0)},
      {"12/22/2026 6:48:09\u202FPM", At(2026y / 12 / 22, 18, 48, 9)},  // narrow no-break space
      {"  2026-12-22T18:48:09Z\n", At(2026y / 12 / 22, 18, 48, 9)},
      {"\t12/22/2026 6:48:09 PM  ", At(2026y / 12 / 22, 18, 48, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseUtcStamp(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(FormatIsoUtc(*parsed), FormatIsoUtc(c.expected));
  }
}

// Fields past their limit are refused, not carried over: 23:59:60 does not turn into the next
// midnight, nor 30 February into a day in March.
TEST(UtcTime, ImpossibleOrGarbledStampsGiveNothing) {
  const std::vector<std::string> cases = {
      "",
      "   ",
      "garbage",
      "2026-02-30T00:00:00Z",  // no 30 February
      "2/30/2026 1:00:00 AM",
      "2/29/2026 1:00:00 AM",   // not a leap year
      "13/01/2026 1:00:00 AM",  // month 13
      "0/1/2026 1:00:00 AM",
      "1/2/2026 13:00:00 PM",  // 13 PM
      "1/2/2026 0:00:00 AM",   // the 12-hour clock has no hour 0
      "2026-01-02T24:00:00Z",
      "2026-01-02T23:60:00Z",
      "2026-01-02T23:59:60Z",
      "2026-12-22T18:48:09",  // no zone
      "2026-12-22 18:48:09Z",
      "2026-12-22T18:48:09Z x",  // trailing text
      "12/22/2026 6:48:09",      // no day period
      "12/22/2026 6:48:09 XM",
      "12/22/2026 6:48 PM",
      "12/22/26 6:48:09 PM",
      "1/1/0001 12:00:00 AM",  // "never" in old saves: outside what the clock can hold
      "9999-12-31T23:59:59Z",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseUtcStamp(text).has_value());
  }
}

}  // namespace

namespace {

// A signed 64-bit count of nanoseconds ends near 9223372036.85 s on either side of the epoch.
// Rounding down makes that 9223372036 at the top but -9223372037 at the bottom.
TEST(UtcArithmetic, UnixSecondsCoverTheClocksWholeRange) {
  EXPECT_EQ(engine::UnixSeconds(UtcTimePoint{}), 0);
  EXPECT_EQ(engine::UnixSeconds(UtcTimePoint{} - 1ns), -1) << "rounded down";
  EXPECT_EQ(engine::UnixSeconds(UtcTimePoint::max()), 9223372036);
  EXPECT_EQ(engine::UnixSeconds(UtcTimePoint::min()), -9223372037);
  EXPECT_EQ(engine::UnixSeconds(At(2026y / 1 / 1, 0, 0, 0)), 1767225600);
}

// 1 January 2026 is 1767225600 s, so adding 1e10 passes the limit of about 9.22e9, while
// subtracting 1e10 gives -8232774400, which still fits. Near the top, 23:47:10 is accepted but
// 23:47:16 is refused, although the clock itself can hold that second: the accepted range ends
// slightly earlier.
TEST(UtcArithmetic, AddingSecondsStopsAtTheClocksRangeInsteadOfWrapping) {
  const UtcTimePoint day = At(2026y / 1 / 1, 0, 0, 0);
  struct Case {
    UtcTimePoint from;
    double seconds;
    std::optional<UtcTimePoint> expected;
  };
  const std::vector<Case> cases = {
      {day, 0, day},
      {day, 1.5, day + 1500ms},
      {day, -0.25, day - 250ms},
      {day, 3600, At(2026y / 1 / 1, 1, 0, 0)},
      {day, 1e10, std::nullopt},  // past 2262
      {day, -1e10, *ParseUtcStamp("1709-02-11T06:13:20Z")},
      {day, -2e10, std::nullopt},  // before 1678
      {day, 1e300, std::nullopt},
      {day, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {day, std::numeric_limits<double>::infinity(), std::nullopt},
      {*ParseUtcStamp("2262-04-11T23:47:00Z"), 10, *ParseUtcStamp("2262-04-11T23:47:10Z")},
      {*ParseUtcStamp("2262-04-11T23:47:00Z"), 16, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << FormatIsoUtc(c.from) << " + " << c.seconds);
    EXPECT_EQ(engine::AddSeconds(c.from, c.seconds), c.expected);
  }
}

// A moment equal to now is valid and gives 0 with an empty reason, so the reason, not the count,
// tells a refusal from no time passed.
TEST(UtcArithmetic, ElapsedSecondsCountOnlyForwardFrom1970AndTheEarliest) {
  const UtcTimePoint now = At(2026y / 12 / 22, 19, 0, 0);
  const UtcTimePoint created = At(2026y / 1 / 1, 0, 0, 0);
  struct Case {
    const char* then;
    std::optional<UtcTimePoint> earliest;
    std::int64_t seconds;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"2026-12-22T18:00:00Z", created, 3600, ""},
      {"2026-12-22T19:00:00Z", created, 0, ""},
      {"1970-01-01T00:00:00Z", std::nullopt, 1797966000, ""},
      {"1969-12-31T23:59:59Z", std::nullopt, 0, "is before 1970"},
      {"1677-09-22T00:00:00Z", std::nullopt, 0, "is before 1970"},  // more than the clock can subtract
      {"2025-12-31T23:59:59Z", created, 0, "is before the profile was created (2026-01-01T00:00:00Z)"},
      {"2026-12-22T19:00:01Z", created, 0, "is in the future (the clock says 2026-12-22T19:00:00Z)"},
      {"2262-04-11T23:47:16Z", std::nullopt, 0, "is in the future (the clock says 2026-12-22T19:00:00Z)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    // Starting with old text shows that a successful call also overwrites the reason, which lets
    // callers reuse one string.
    std::string why = "left over";
    EXPECT_EQ(engine::SecondsElapsed(*ParseUtcStamp(c.then), now, c.earliest, why), c.seconds);
    EXPECT_EQ(why, c.why);
  }
  // The distance from the clock's minimum to its maximum does not fit in its own duration type, so
  // the refusal must come before any subtraction.
  std::string why;
  EXPECT_EQ(engine::SecondsElapsed(UtcTimePoint::min(), UtcTimePoint::max(), std::nullopt, why), 0);
  EXPECT_EQ(engine::SecondsElapsed(UtcTimePoint{}, UtcTimePoint::max(), std::nullopt, why), 9223372036);
}

}  // namespace
