/*
 * Maps each notation to its settings name and its caption, and writes the exponent forms. FromName
 * searches through Name, so the two cannot drift apart.
 */
#include "game/economy/number_notation.h"

#include <fmt/format.h>

#include <cmath>

namespace bastivor {

std::string_view NumberNotation::Name(Notation notation) {
  switch (notation) {
    case Notation::Scientific:
      return "scientific";
    case Notation::Engineering:
      return "engineering";
    case Notation::Letters:
      break;
  }
  return "letters";
}

std::optional<Notation> NumberNotation::FromName(std::string_view name) {
  for (const Notation n : kAll) {
    if (Name(n) == name) return n;
  }
  return std::nullopt;
}

std::string_view NumberNotation::Caption(Notation notation) {
  switch (notation) {
    case Notation::Scientific:
      return "1.23e16";
    case Notation::Engineering:
      return "12.30e15";
    case Notation::Letters:
      break;
  }
  return "12.30 AA";
}

std::string NumberNotation::WithExponent(double value, Notation notation) {
  const int step = notation == Notation::Engineering ? 3 : 1;
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  // log10 can land one off next to a power of ten.
  if (std::pow(10.0, exponent) > value) --exponent;
  if (std::pow(10.0, exponent + 1) <= value) ++exponent;
  // Rounds the exponent down to a multiple of the step; the second modulo keeps that right for
  // negatives. In engineering 1.23e16 goes from 16 to 15, and its mantissa becomes 12.30.
  exponent -= ((exponent % step) + step) % step;
  double mantissa = std::round(value / std::pow(10.0, exponent) * 100.0) / 100.0;
  const double next = std::pow(10.0, step);
  // Rounding can reach the next step: 999.996e15 gives 1000.00, which becomes 1.00e18.
  if (mantissa >= next) {
    mantissa /= next;
    exponent += step;
  }
  return fmt::format("{:.2f}e{}", mantissa, exponent);
}

}  // namespace bastivor
