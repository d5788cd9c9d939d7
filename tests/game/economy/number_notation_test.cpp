/*
 * Checks how large numbers are written in letters, scientific and engineering form, and how the
 * player's choice of form is applied. Passing a notation to FormatNumber fixes the form for that
 * call; leaving it out uses the notation in use, which is shared by the whole program. The
 * calculator and FormatLetters do not follow that choice.
 */
#include "game/economy/number_notation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/cli/calc_evaluator.h"
#include "game/economy/calc_utils.h"

namespace bastivor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The notation in use goes back to the letters after each test.
class NumberNotationTest : public ::testing::Test {
 protected:
  // The choice is global, so a test that left engineering in use would change the text other tests
  // expect.
  void TearDown() override { NumberNotation::SetInUse(Notation::Letters); }
};

// One value with its expected text in each form. With upToAMillion set, numbers below a million
// are written out with separators, as 999,999; without it the short forms begin at 1000.
struct FormsCase {
  double value;
  bool upToAMillion;
  std::string letters;
  std::string scientific;
  std::string engineering;
};

// The values sit where truncating and rounding part. For 9.996e15 letters cut to 9.99, scientific
// rounds to 10.00 and carries to 1.00e16, and engineering keeps 10.00e15 because its exponent
// moves in steps of three. Only when the mantissa reaches 1000, as for 999.996e15, does
// engineering carry too, giving 1.00e18.
TEST_F(NumberNotationTest, TheThreeFormsAtTheirEdges) {
  const std::vector<FormsCase> cases{
      // Below where letters start every form writes the whole number.
      {999.0, false, "999", "999", "999"},
      {999.99, false, "999", "999", "999"},
      {1000.0, false, "1.00K", "1.00e3", "1.00e3"},
      {1234.0, false, "1.23K", "1.23e3", "1.23e3"},
      {999999.0, true, "999,999", "999,999", "999,999"},
      // Letters truncate; the exponent forms round, carrying into the next power.
      {999999.0, false, "999.99K", "1.00e6", "1.00e6"},
      {1e6, true, "1.00M", "1.00e6", "1.00e6"},
      {12345678.0, false, "12.34M", "1.23e7", "12.35e6"},
      {1e15, false, "1.00 AA", "1.00e15", "1.00e15"},
      {1.23e16, false, "12.30 AA", "1.23e16", "12.30e15"},
      {9.996e15, false, "9.99 AA", "1.00e16", "10.00e15"},
      {99.996e15, false, "99.99 AA", "1.00e17", "100.00e15"},
      {999.996e15, false, "999.99 AA", "1.00e18", "1.00e18"},
      {1e100, false, "10.00 BC", "1.00e100", "10.00e99"},
      {std::numeric_limits<double>::max(), false, "179.76 DT", "1.80e308", "179.77e306"},
      // What never is a number of letters stays as the letters write it.
      {kInf, false, "Infinity", "Infinity", "Infinity"},
      {-5.0, false, "0", "0", "0"},
      {-1e20, true, "0", "0", "0"},
      {0.5, false, "0", "0", "0"},
  };
  for (const FormsCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CalcUtils::FormatNumber(c.value, c.upToAMillion, Notation::Letters), c.letters);
    EXPECT_EQ(CalcUtils::FormatNumber(c.value, c.upToAMillion, Notation::Scientific), c.scientific);
    EXPECT_EQ(CalcUtils::FormatNumber(c.value, c.upToAMillion, Notation::Engineering), c.engineering);
  }
  EXPECT_EQ(CalcUtils::FormatNumber(std::numeric_limits<double>::quiet_NaN(), false, Notation::Scientific), "NaN");
}

TEST_F(NumberNotationTest, PowersOfTenReadAsOneWhereverLogarithmsLandOneOff) {
  // log10 of some powers of ten comes out a hair below the whole exponent.
  for (int e = 3; e <= 300; ++e) {
    // Parsing the text gives the double nearest to the power, so a wrong result points at the
    // formatting and not at the input.
    const std::string text = NumberNotation::WithExponent(std::stod("1e" + std::to_string(e)), Notation::Scientific);
    EXPECT_EQ(text, "1.00e" + std::to_string(e));
  }
}

TEST_F(NumberNotationTest, TheInterfaceFollowsTheChoiceAndTheCalculatorKeepsLetters) {
  NumberNotation::SetInUse(Notation::Engineering);
  EXPECT_EQ(CalcUtils::FormatNumber(1.23e16, false), "12.30e15");
  EXPECT_EQ(CalcUtils::FormatNumber(1150, true), "1,150") << "small numbers stay as they are";
  EXPECT_EQ(CalcUtils::FormatLetters(1.23e16, false), "12.30 AA");
  // Engineering is in use at this point, so a calculator that followed the choice would answer
  // 12.30e15.
  EXPECT_EQ(app::EvaluateCalcLine(R"({"fn":"FormatNumber","args":[1.23e16,false]})"), R"({"ok":"12.30 AA"})");
  NumberNotation::SetInUse(Notation::Scientific);
  EXPECT_EQ(CalcUtils::FormatNumber(1.23e16, false), "1.23e16");
}

TEST_F(NumberNotationTest, NamesReadBackAndUnknownNamesAreRefused) {
  // FromName returns an optional, and an empty one never equals a notation, so a name that fails
  // to read back fails here.
  for (const Notation n : NumberNotation::kAll) EXPECT_EQ(NumberNotation::FromName(NumberNotation::Name(n)), n);
  EXPECT_EQ(NumberNotation::Name(Notation::Engineering), "engineering");
  EXPECT_FALSE(NumberNotation::FromName("Scientific").has_value()) << "names are written in lower case";
  EXPECT_FALSE(NumberNotation::FromName("").has_value());
}

}  // namespace
}  // namespace bastivor
