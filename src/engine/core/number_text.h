// Numbers as text the same on every platform and in every locale: the shortest decimal that reads back
// as exactly the same float or double, written as std::to_chars writes it, and a strict reader of
// plain decimals. Built on snprintf and strtod alone, which every C++ library the game builds with has.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
 public:
  // The shortest digits that read back as `value`, in the shorter of the fixed and scientific forms
  // (fixed on a tie): 0.1 → "0.1", 1e22 → "1e+22", 1e-07 → "1e-07"; "inf", "-inf", "nan" otherwise.
  static std::string Shortest(double value);
  static std::string Shortest(float value);

  // A decimal filling the whole text: an optional minus, digits with an optional point, an optional
  // exponent. Nothing for anything else (spaces, a plus, hexadecimal, "inf", "nan") and for a value
  // out of the double's range.
  static std::optional<double> Parse(std::string_view text);
};

}  // namespace engine
