/*
 * Pins down how factors are written: Multiplier rounds to two decimals below a thousand and hands
 * larger values to the short number format, while Decimals takes the number of places and groups
 * thousands.
 */
#include "game/ui/widgets/factor_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/calc_utils.h"

namespace bastivor {
namespace {

struct Case {
  double value;
  std::string expected;
};

TEST(FactorText, MultipliersBelowAThousandKeepTwoDecimalsWithoutTrailingZeros) {
  // The double nearest to 1.025 lies slightly below it, so rounding the stored value exactly would
  // give 1.02; the expected 1.03 needs the rounding to allow for that error.
  const std::vector<Case> cases{
      {1.0, "1"},
      {1.025, "1.03"},  // one research step: rounded, never shown as a bare 1
      {1.025 * 1.025 * 1.025, "1.08"},
      {1.1 * 1.3, "1.43"},  // a product landing just off two decimals still reads 1.43
      {2.2, "2.2"},
      {2.0, "2"},
      {1.999, "2"},
      {0.5, "0.5"},
      {0.0, "0"},
      {999.99, "999.99"},
      {999.994, "999.99"},
      {1000.0, CalcUtils::FormatNumber(1000.0, false)},
      {1234.5, "1.23K"},
      {5.6e9, "5.60B"},
      {std::numeric_limits<double>::infinity(),
       CalcUtils::FormatNumber(std::numeric_limits<double>::infinity(), false)},
  };
  for (const Case& c : cases) EXPECT_EQ(FactorText::Multiplier(c.value), c.expected) << c.value;
}

TEST(FactorText, DecimalsRoundToTheirPlacesAndGroupThousands) {
  struct Places {
    double value;
    int places;
    std::string expected;
  };
  // A negative value that rounds to zero loses its sign, and 1e16 is written without grouping.
  const std::vector<Places> cases{
      {1.025, 3, "1.025"},
      {1.25, 3, "1.25"},
      {2.0, 3, "2"},
      {12000.0, 3, "12,000"},
      {1234.5678, 2, "1,234.57"},
      {-1234.5, 1, "-1,234.5"},
      {-0.0001, 2, "0"},
      {7.6, 0, "8"},
      {1e16, 2, "10000000000000000"},
      {std::nan(""), 2, "nan"},
  };
  for (const Places& c : cases) EXPECT_EQ(FactorText::Decimals(c.value, c.places), c.expected) << c.value;
}

}  // namespace
}  // namespace bastivor
