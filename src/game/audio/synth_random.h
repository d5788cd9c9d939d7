// The synthesiser's own noise and choice generator (xorshift32). Separate from the game's Random so
// that sounds and music come out the same whatever the game has drawn before.
#pragma once

#include <cstdint>

namespace bastivor {

class SynthRandom {
 public:
  explicit SynthRandom(std::uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 0x9e3779b9u) {}

  std::uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // In [-1, 1).
  float NextSigned() { return static_cast<float>(NextBits() >> 8) * (2.f / 16777216.f) - 1.f; }
  // In [0, 1).
  float NextUnit() { return static_cast<float>(NextBits() >> 8) * (1.f / 16777216.f); }
  // In [0, count); 0 when count is not positive.
  int NextInt(int count) { return count > 0 ? static_cast<int>(NextBits() % static_cast<std::uint32_t>(count)) : 0; }

 private:
  std::uint32_t state_;
};

}  // namespace bastivor
