#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Random::InitState(std::int32_t seed) {
  // Spread the seed over the state with a multiplicative recurrence so nearby seeds diverge at once.
  std::uint32_t x = static_cast<std::uint32_t>(seed);
  for (auto& s : s_) {
    x = 1812433253u * (x ^ (x >> 30)) + 1u;
    s = x;
  }
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::Next() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift with rejection (Lemire): a plain modulo favours the low values of wide ranges.
  const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
  std::uint64_t product = 0;
  do {
    product = static_cast<std::uint64_t>(Next()) * span;
  } while ((product & 0xFFFFFFFFu) < threshold);
  return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

// The top 24 bits: xorshift's high bits are its best, and 24 bits are exactly what a float holds.
float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
  // lerp is exact at both ends and cannot overflow on bounds of opposite sign; the clamp guards rounding.
  const float v = std::lerp(minInclusive, maxInclusive, value());
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
