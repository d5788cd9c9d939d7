/*
 * Tests a double against a range and words that range for messages, an infinite bound counting as
 * absent.
 */
#include "engine/data/number_rule.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

bool NumberRule::Accepts(double value) const {
  // Needed even without bounds: the default limits are infinite, and infinity would pass against
  // them.
  if (!std::isfinite(value)) return false;
  if (minExclusive ? value <= min : value < min) return false;
  return value <= max;
}

std::string NumberRule::Describe() const {
  const bool hasMin = std::isfinite(min);
  const bool hasMax = std::isfinite(max);
  if (hasMin && hasMax) return fmt::format("a number from {} to {}", min, max);
  if (hasMin) return fmt::format("a number {} {}", minExclusive ? ">" : "≥", min);
  if (hasMax) return fmt::format("a number ≤ {}", max);
  return "a finite number";
}

}  // namespace engine
