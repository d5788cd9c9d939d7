/*
 * Words an integer range for messages; a bound still at its 64-bit limit counts as absent and goes
 * unmentioned, so the default rule reads "a whole number".
 */
#include "engine/data/integer_rule.h"

#include <fmt/format.h>

namespace engine {

std::string IntegerRule::Describe() const {
  constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
  if (max == kHighest) return min == kLowest ? "a whole number" : fmt::format("a whole number ≥ {}", min);
  if (min == kLowest) return fmt::format("a whole number ≤ {}", max);
  return fmt::format("a whole number from {} to {}", min, max);
}

}  // namespace engine
