// How many tower levels one tap buys: x1, x10, x25 or x100, cycled in that order. One choice for all
// towers, not saved: every start of the game begins at x1. Prestige leaves it alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace bastivor {

class MultiBuyController {
 public:
  MultiBuyController();  // back to x1, raising nothing

  static void Next();
  static std::int32_t CurrentMultiplierValue() { return multipliers[index]; }
  static const std::string& CurrentMultiplierString() { return strings[index]; }

  static inline engine::Event<> OnNewMultiplier;

  static constexpr std::array<std::int32_t, 4> multipliers = {1, 10, 25, 100};
  static inline const std::array<std::string, 4> strings = {"x1", "x10", "x25", "x100"};

 private:
  static inline std::int32_t index = 0;
};

}  // namespace bastivor
