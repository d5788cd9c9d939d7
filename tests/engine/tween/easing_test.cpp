/*
 * Checks the easing curves as pure functions of a progress from 0 to 1. One list of curves drives
 * the rules they all share: fixed ends, clamping, no jump near the ends, and a name that leads
 * back to the curve. Separate tests pin known values in the middle and the overshoot of two
 * curves.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Ease;
using engine::Easing;

// Kept by hand: a curve missing from this list goes untested for its ends and its name.
const std::vector<Ease> kAll = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                                Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
                                Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(Easing::Name(e)));
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.f), 1.f);
    // Progress outside the range is clamped. Unclamped, a square such as InQuad would give 0.25 at
    // -0.5.
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), 1.f);
    // Continuous at the ends: a step of 1e-3 moves the value only a little.
    EXPECT_NEAR(Easing::Evaluate(e, 0.999f), 1.f, 0.05f);
    EXPECT_NEAR(Easing::Evaluate(e, 0.001f), 0.f, 0.05f);
  }
}

TEST(Easing, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Each can be worked out by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic is 1 - 0.125
  // = 0.875, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 0.5f, 0.70710677f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST(Easing, BackAndElasticOvershootTheEnd) {
  float backPeak = 0.f;
  float elasticPeak = 0.f;
  // The ends are left out because they are fixed at 0 and 1; a peak above 1 has to come from in
  // between.
  for (int i = 1; i < 100; ++i) {
    backPeak = std::max(backPeak, Easing::Evaluate(Ease::OutBack, i / 100.f));
    elasticPeak = std::max(elasticPeak, Easing::Evaluate(Ease::OutElastic, i / 100.f));
  }
  EXPECT_GT(backPeak, 1.05f);
  EXPECT_LT(backPeak, 1.15f);
  EXPECT_GT(elasticPeak, 1.1f);
}

TEST(Easing, NamesRoundTrip) {
  // Two curves sharing one name would fail here, since the name can lead back to just one of them.
  for (Ease e : kAll) EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
  // An unknown name gives an empty result, not some default curve, and the lower-case spelling
  // counts as unknown.
  EXPECT_FALSE(Easing::FromName("outquad").has_value());
}

}  // namespace
