// The values a whole-number field accepts: a range, and whether a decimal that is whole (3.0) counts.
// Designers' tools write 3.0 for 3, so content takes it; the save file never does, so saves refuse it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace engine {

struct IntegerRule {
  std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
  bool takesWholeDecimals = true;

  static IntegerRule AtLeast(std::int64_t low) { return {low}; }
  static IntegerRule Between(std::int64_t low, std::int64_t high) { return {low, high}; }
  // Only JSON integers: 3.0 is refused.
  static IntegerRule Strict(std::int64_t low, std::int64_t high) { return {low, high, false}; }
  bool Accepts(std::int64_t value) const { return value >= min && value <= max; }
  std::string Describe() const;  // "a whole number ≥ 1", "a whole number from 0 to 2147483647"
};

}  // namespace engine
