// The values a number field accepts: always finite, and within an optional lower and upper bound.
// Describe() words the rule for messages, so what a message expects is what the check does.
#pragma once

#include <limits>
#include <string>

namespace engine {

struct NumberRule {
  double min = -std::numeric_limits<double>::infinity();
  bool minExclusive = false;
  double max = std::numeric_limits<double>::infinity();

  static NumberRule AtLeast(double value) { return {value, false}; }
  static NumberRule Above(double value) { return {value, true}; }
  static NumberRule Between(double low, double high) { return {low, false, high}; }
  bool Accepts(double value) const;
  std::string Describe() const;  // "a number ≥ 0"
};

}  // namespace engine
