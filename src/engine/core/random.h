// The engine's reseedable pseudo-random generator (xorshift128), the same sequence on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::int32_t seed);
  // Whole number in [minInclusive, maxExclusive), every value equally likely; returns minInclusive when
  // the range is empty.
  static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // Float in [minInclusive, maxInclusive] (either bound may be the larger); never outside the bounds.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();

 private:
  static std::uint32_t Next();
  static inline std::uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
