// Repeatable noise for the start-up probes that compare our pixels with SDL's (xorshift32): cheap, and
// the same pixels on every machine, so a probe that fails once fails every time.
#pragma once

#include <cstdint>

namespace engine::sdl {

class ProbeNoise {
 public:
  explicit ProbeNoise(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  std::uint32_t state_;  // never 0, which would stay 0
};

}  // namespace engine::sdl
