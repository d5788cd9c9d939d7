// An RGBA colour of four floats in 0..1, and the byte a channel becomes when drawn.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
};

// A channel clamped to 0..1 and rounded to a byte, halves away from zero, as std::lround rounds, but
// without its call (every triangle of a frame takes four): in double, adding the half is exact. NaN is 0.
inline std::uint8_t ColorByte(float channel) {
  if (!(channel > 0.f)) return 0;
  if (channel >= 1.f) return 255;
  return static_cast<std::uint8_t>(static_cast<double>(channel * 255.f) + 0.5);
}

}  // namespace engine
