/*
 * Checks the shared random generator for repeatability, bounds and evenness. Its state is global,
 * so tests seed it with InitState before drawing, which also makes the statistical checks give the
 * same result on each run. Integer ranges leave out their upper bound, while float ranges may
 * include both.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Seeds and then mixes the three kinds of draw, so a change in how much state one of them uses
// shifts what follows. Integers below 1000 convert to float exactly, so the cast hides no
// difference.
std::vector<float> Draw(std::int32_t seed) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-3.f, 7.f));
    out.push_back(Random::value());
  }
  return out;
}

TEST(Random, SameSeedGivesTheSameSequenceAndNearbySeedsDiffer) {
  EXPECT_EQ(Draw(42), Draw(42));
  EXPECT_EQ(Draw(-7), Draw(-7));
  EXPECT_NE(Draw(42), Draw(43));
  EXPECT_NE(Draw(0), Draw(1));
}

TEST(Random, IntegerRangeStaysInsideAndNeverReturnsMax) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t min;
    std::int32_t max;
    // Set for ranges of at most ten values, where 5000 draws miss one with negligible chance.
    bool expectEveryValue;
  };
  const std::vector<Case> cases = {
      {0, 10, true},          {-5, 5, true},       {-10, -3, true},
      {7, 8, true},           {0, 2, true},        {kMin, kMin + 3, true},
      {kMax - 2, kMax, true}, {kMin, kMax, false}, {-1000000, 1000000, false},
  };
  Random::InitState(2026);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<std::int32_t> seen;
    for (int i = 0; i < 5000; ++i) {
      const std::int32_t v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    if (c.expectEveryValue) {
      // The width is taken in 64 bits, and equals the number of values because max is left out:
      // -10 to -3 holds seven.
      EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{c.max} - c.min);
    }
  }
}

TEST(Random, EmptyIntegerRangeReturnsMin) {
  Random::InitState(1);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An upper bound below the lower one counts as empty as well, so the first argument comes back.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(-2, -9), -2);
}

TEST(Random, FloatRangeIsInclusiveAndNeverLeavesItsBounds) {
  constexpr float kBig = std::numeric_limits<float>::max();
  struct Case {
    float a;
    float b;
  };
  // The hard cases are reversed bounds, a span whose width overflows float to infinity, and 1000
  // to 1000.001, where only about sixteen float steps fit and rounding can easily pass a bound.
  const std::vector<Case> cases = {{0.f, 1.f},    {-3.f, 7.f},      {5.f, -5.f},        {0.1f, 0.3f},
                                   {-kBig, kBig}, {1e-30f, 2e-30f}, {1000.f, 1000.001f}};
  Random::InitState(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      const float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

// Pearson's statistic of `counts` against equal expected counts.
double ChiSquare(const std::vector<int>& counts, int draws) {
  // With 100000 draws in ten cells 10000 are expected, so a cell holding 10100 adds 100 * 100 /
  // 10000 = 1 to the sum.
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0;
  for (int c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

TEST(Random, DrawsAreRoughlyUniform) {
  Random::InitState(12345);
  constexpr int kDraws = 100000;
  std::vector<int> dice(10, 0);
  std::vector<int> floats(20, 0);
  for (int i = 0; i < kDraws; ++i) {
    ++dice[static_cast<std::size_t>(Random::Range(0, 10))];
    // value() may return exactly 1, which would give index 20, one past the end; the cap puts it
    // in the last cell.
    ++floats[std::min<std::size_t>(19, static_cast<std::size_t>(Random::value() * 20.f))];
  }
  // 9 and 19 degrees of freedom: the 99.9% points are 27.9 and 43.8; this is looser still.
  EXPECT_LT(ChiSquare(dice, kDraws), 40.0);
  EXPECT_LT(ChiSquare(floats, kDraws), 60.0);
}

TEST(Random, WideIntegerRangesAreNotSkewedTowardsLowValues) {
  // A range of three billion: reducing 32 random bits by modulo would make the lower 43% twice as likely.
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  // The long long literal makes the sum 64-bit; the result, 852516352, fits back into 32 bits.
  constexpr std::int32_t kHigh = kLow + 3'000'000'000LL;
  constexpr std::int64_t kMid = kLow + 1'500'000'000LL;
  Random::InitState(7);
  constexpr int kDraws = 100000;
  int below = 0;
  for (int i = 0; i < kDraws; ++i) below += Random::Range(kLow, kHigh) < kMid ? 1 : 0;
  // An even spread gives 0.5 with a standard deviation near 0.0016. Plain modulo would put about
  // 0.65 of the draws below the middle, far outside this tolerance.
  EXPECT_NEAR(static_cast<double>(below) / kDraws, 0.5, 0.01);
}

}  // namespace
