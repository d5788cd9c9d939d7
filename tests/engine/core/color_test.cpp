#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

std::uint8_t Reference(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

TEST(ColorByteTest, RoundsAsLroundDoesWhereItMatters) {
  // Each byte's halfway point and the floats right around it, where a rounding slip would show.
  for (int k = 0; k < 255; ++k) {
    float x = (static_cast<float>(k) + 0.5f) / 255.f;
    for (int i = 0; i < 8; ++i) x = std::nextafter(x, 0.f);
    for (int i = 0; i < 17; ++i, x = std::nextafter(x, 2.f)) ASSERT_EQ(ColorByte(x), Reference(x)) << x;
  }
  // A spread of every float from 0 to just past 1.
  std::uint32_t bits = 0;
  const float past = 1.001f;
  for (float x = 0.f; x <= past;) {
    ASSERT_EQ(ColorByte(x), Reference(x)) << x;
    std::memcpy(&bits, &x, sizeof bits);
    bits += 9973;
    std::memcpy(&x, &bits, sizeof bits);
  }
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float channel;
    int byte;
  } cases[] = {{0.f, 0},
               {-0.f, 0},
               {-0.5f, 0},
               {-inf, 0},
               {std::nanf(""), 0},
               {1.f, 255},
               {7.f, 255},
               {inf, 255},
               {0.5f, 128},
               {1.f / 255.f, 1},
               {std::numeric_limits<float>::denorm_min(), 0}};
  for (const auto& c : cases) EXPECT_EQ(ColorByte(c.channel), c.byte) << c.channel;
}

}  // namespace
}  // namespace engine
