#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/calc_utils.h"

namespace bastivor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CalcUtilsFormatNumber, AroundEverySuffixChange) {
  struct Case {
    double value;
    std::string plain;
    std::string upToAMillion;  // with showUpToOneMillionNormally
  };
  const std::vector<Case> cases = {
      {-kInf, "0", "0"},
      {-5, "0", "0"},
      {0, "0", "0"},
      {0.5, "0", "0"},
      {0.99999, "0", "0"},
      {1, "1", "1"},
      {999.9, "999", "999"},
      {1000, "1.00K", "1,000"},
      {1150, "1.14K", "1,150"},  // 1.15 is held just below 1.15: truncation keeps 1.14
      {1234, "1.23K", "1,234"},
      {999999, "999.99K", "999,999"},
      {999999.9, "999.99K", "999,999"},
      {1000000, "1.00M", "1.00M"},
      {2300000, "2.29M", "2.29M"},
      {12345678, "12.34M", "12.34M"},
      {999999999, "999.99M", "999.99M"},
      {1e9, "1.00B", "1.00B"},
      {2.5e9, "2.50B", "2.50B"},
      {999999999999, "999.99B", "999.99B"},
      {1e12, "1.00T", "1.00T"},
      {1e15, "1.00 AA", "1.00 AA"},
      {1.5e15, "1.50 AA", "1.50 AA"},
      {1e18, "1.00 AB", "1.00 AB"},
      {1e90, "1.00 AZ", "1.00 AZ"},
      {1e93, "1.00 BA", "1.00 BA"},
      {1e300, "1.00 DR", "1.00 DR"},
      {std::numeric_limits<double>::max(), "179.76 DT", "179.76 DT"},
      {kInf, "Infinity", "Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::FormatNumber(c.value, false), c.plain) << c.value;
    EXPECT_EQ(CalcUtils::FormatNumber(c.value, true), c.upToAMillion) << c.value << " with the flag";
  }
}

TEST(CalcUtilsFormatNumber, TheExponentComesFromLogarithms) {
  // ln(v) / ln(1000) rounds up to a whole exponent a hair below a power of 1000, so such values take the
  // next suffix with a mantissa below 1. Kept as is: every price and counter reads the same way.
  EXPECT_EQ(CalcUtils::FormatNumber(999999999999999.0, false), "0.99 AA");
  EXPECT_EQ(CalcUtils::FormatNumber(std::nextafter(1e6, 0.0), false), "0.99M");
  EXPECT_EQ(CalcUtils::FormatNumber(std::nextafter(1e6, 0.0), true), "999,999");
  EXPECT_EQ(CalcUtils::FormatNumber(std::nextafter(1000.0, 0.0), false), "999");
}

TEST(CalcUtilsFormatNumber, NaNIsShownNotHidden) { EXPECT_EQ(CalcUtils::FormatNumber(std::nan(""), false), "NaN"); }

TEST(CalcUtilsDuration, HoursMinutesAndSecondsOfTheDay) {
  struct Case {
    double seconds, totalSeconds;
    std::string text;
  };
  const std::vector<Case> cases = {
      {3725, 43200, "1h 2m 5s"},
      {90000, 43200, "1h 0s"},  // a day and an hour: the day is dropped
      {14399, 43200, "3h 59m 59s"},
      {3605, 43200, "1h 5s"},
      {120, 43200, "2m 0s"},
      {7, 43200, "7s"},
      {0, 43200, "0s"},
      {86400, 43200, "0s"},
      {59.9996, 43200, "1m 0s"},  // rounded to the millisecond first
      {59.9994, 43200, "59s"},
      {-5, 43200, "0s"},
      {1e306, 43200, "0s"},  // beyond what milliseconds can hold
      {0.54, 5, "0.5s"},
      {0.99, 5, "0.9s"},  // tenths are cut, not rounded
      {0, 5, "0.0s"},
      {0.9996, 5, "1s"},
      {0.54, 9.99, "0.5s"},
      {0.54, 10, "0s"},  // from 10 seconds of interval on, no tenths
      {61, 5, "1m 1s"},
      {0.54, 0.5, "0.5s"},  // 0.5 is the last interval that reads as a duration
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::GetHumanReadableSeconds(c.seconds, c.totalSeconds), c.text)
        << c.seconds << " of " << c.totalSeconds;
  }
}

TEST(CalcUtilsDuration, ShortIntervalsReadAsARate) {
  struct Case {
    double totalSeconds;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0.4, "2.5/sec"},      {0.25, "4/sec"},    // no ".0"
      {0.3, "3.3/sec"},      {0.16, "6.3/sec"},  // 6.25, half away from zero
      {1 / 2.05, "2.1/sec"},  // 2.0499999...: rounded at 15 digits first, as the culture formatter does
      {1 / 3.45, "3.5/sec"}, {0.0999999, "10/sec"}, {0.001, "1000/sec"}, {1e-300, "1" + std::string(300, '0') + "/sec"},
      {0, "Infinity/sec"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcUtils::GetHumanReadableSeconds(123, c.totalSeconds), c.text) << c.totalSeconds;
  }
}

}  // namespace
}  // namespace bastivor
