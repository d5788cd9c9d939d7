/*
 * Checks turning floating-point numbers into their shortest text and reading such text back. Fixed
 * tables pin the layout, including when an exponent is used. Where the standard library offers
 * std::to_chars for floating point, it serves as the reference over powers of two, random bit
 * patterns and short decimals. The reading tests then require the exact same double back and list
 * which spellings Parse takes and which it refuses.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

using engine::NumberText;

TEST(NumberText, WritesTheShortestDigitsOfAwkwardDoubles) {
  struct Case {
    double value;
    const char* text;
  };
  // The shorter of plain and exponent form wins, and plain wins a tie. 0.001 and 1e-03 both take
  // five characters, so plain is kept; 0.0001 takes six against five for 1e-04, so the exponent
  // form is used. The exponent has at least two digits. That is also why 9007199254740992 stays
  // plain while 1e+15, though smaller, does not.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {2.0 / 3.0, "0.6666666666666666"},
      {100.0, "100"},
      {123456.789, "123456.789"},
      {9007199254740992.0, "9007199254740992"},
      {9007199254740991.0, "9007199254740991"},
      {1e15, "1e+15"},
      {1.23e17, "1.23e+17"},
      {1e22, "1e+22"},
      {1e23, "1e+23"},
      {1e300, "1e+300"},
      {1.5e250, "1.5e+250"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {1e-7, "1e-07"},
      {5e-324, "5e-324"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::ldexp(1.0, -1022), "2.2250738585072014e-308"},
      {std::ldexp(1.0, 100), "1.2676506002282294e+30"},
      {0.0, "0"},
      {-0.0, "-0"},
      {-2.5, "-2.5"},
      {-1e-10, "-1e-10"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.text;
}

TEST(NumberText, WritesTheShortestDigitsOfAwkwardFloats) {
  struct Case {
    float value;
    const char* text;
  };
  // The digits only have to tell a float from its neighbouring floats. 0.1f is therefore "0.1",
  // while the same value widened to double would need 0.10000000149011612, so the float overload
  // must not go through double.
  const Case cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.1f, "1.1"},
      {16777216.f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
      {1.17549435e-38f, "1.1754944e-38"},
      {0.2f + 0.1f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {-7.5f, "-7.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has it, the text is byte for byte what std::to_chars writes: every power
// of two (where a number's neighbours lie unevenly far) and a spread of random bit patterns.
template <typename T>
std::string StandardText(T value) {
  char buffer[64];
  // to_chars writes no terminating zero, so the end comes from printed.ptr. The longest shortest
  // form of a double has 24 characters, well within the buffer.
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, printed.ptr);
}

// Bits is deduced from the argument and must be as wide as T, since memcpy reads sizeof(T) bytes
// from it: eight for double, four for float. Patterns that decode to infinity or NaN are skipped.
template <typename T, typename Bits>
void ExpectLikeToChars(Bits bits) {
  T value;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return;
  ASSERT_EQ(NumberText::Shortest(value), StandardText(value)) << StandardText(value);
}

TEST(NumberText, WritesWhatToCharsWrites) {
  // -1074 is the exponent of the smallest subnormal double and 1023 that of the largest power of
  // two; for float the ends are -149 and 127.
  for (int e = -1074; e <= 1023; ++e)
    ASSERT_EQ(NumberText::Shortest(std::ldexp(1.0, e)), StandardText(std::ldexp(1.0, e)));
  for (int e = -149; e <= 127; ++e) {
    const float f = std::ldexp(1.0f, e);
    ASSERT_EQ(NumberText::Shortest(f), StandardText(f));
  }
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 20000; ++i) {
    ExpectLikeToChars<double>(random());
    ExpectLikeToChars<float>(static_cast<std::uint32_t>(random()));
  }
  // Numbers of a few digits, as the game's prices and multipliers mostly are.
  for (int i = 0; i < 20000; ++i) {
    // For example 12345 divided by 10^3 gives 12.345. The cast to float below rounds it to another
    // number with its own shortest text.
    const double value = static_cast<double>(random() % 100000) / std::pow(10.0, static_cast<double>(random() % 8));
    ASSERT_EQ(NumberText::Shortest(value), StandardText(value));
    ASSERT_EQ(NumberText::Shortest(static_cast<float>(value)), StandardText(static_cast<float>(value)));
  }
}
#endif

TEST(NumberText, ReadsBackWhatItWrites) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Parse refuses "inf" and "nan", so these could not make the round trip.
    if (!std::isfinite(value)) continue;
    const std::optional<double> read = NumberText::Parse(NumberText::Shortest(value));
    ASSERT_TRUE(read.has_value()) << NumberText::Shortest(value);
    // Exact equality is meant: shortest digits must still identify one double, so no tolerance is
    // allowed.
    ASSERT_EQ(*read, value) << NumberText::Shortest(value);
  }
}

TEST(NumberText, ReadsPlainDecimalsOnly) {
  struct Good {
    const char* text;
    double value;
  };
  const Good good[] = {{"1.5", 1.5},      {"-0.25", -0.25}, {".5", 0.5},       {"5.", 5.0},
                       {"1e3", 1000.0},   {"1E-3", 0.001},  {"2.5e+2", 250.0}, {"007", 7.0},
                       {"0", 0.0},        {"-0", -0.0},     {"1e+300", 1e300}, {"0.30000000000000004", 0.1 + 0.2},
                       {"5e-324", 5e-324}};
  for (const Good& g : good) {
    const std::optional<double> read = NumberText::Parse(g.text);
    ASSERT_TRUE(read.has_value()) << g.text;
    EXPECT_EQ(*read, g.value) << g.text;
    // -0.0 == 0.0 is true, so the comparison above cannot notice a lost minus sign.
    EXPECT_EQ(std::signbit(*read), std::signbit(g.value)) << g.text;
  }
  // Refused are signs with no digits, a leading plus, spaces on either side, unfinished exponents,
  // hex, suffixes and digits outside ASCII. Values out of range are refused too: 1e400 does not
  // become infinity, nor 1e-400 zero, although the smallest subnormal 5e-324 above is accepted.
  const char* bad[] = {"",    "-",   ".",     "+1",  " 1",    "1 ",     "1e",     "1e+", "0x10", "inf",
                       "nan", "1,5", "1.5.2", "--1", "1e400", "-1e400", "1e-400", "e5",  "1.0f", "١"};
  for (const char* b : bad) EXPECT_FALSE(NumberText::Parse(b).has_value()) << b;
}

}  // namespace
