// How the interface writes a large number: the game's own letters (12.30 AA), scientific (1.23e16) or
// engineering (12.30e15, exponents in steps of three). Holds the player's choice in use, its names in
// the settings file, and the writer of the two exponent forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bastivor {

enum class Notation : std::uint8_t { Letters, Scientific, Engineering };

class NumberNotation {
 public:
  static constexpr Notation kAll[] = {Notation::Letters, Notation::Scientific, Notation::Engineering};

  static Notation InUse() { return inUse_; }
  static void SetInUse(Notation notation) { inUse_ = notation; }

  // "letters", "scientific", "engineering": as the settings file writes them.
  static std::string_view Name(Notation notation);
  static std::optional<Notation> FromName(std::string_view name);
  // As the options show it, written in its own form ("1.23e16").
  static std::string_view Caption(Notation notation);

  // A finite value of at least 1 with two decimals, rounded to the nearest, and its power of ten
  // (a multiple of three for engineering); a rounding that reaches the next power carries into it
  // (9.996e15 reads 1.00e16). Letters are CalcUtils's; asked here for them, this writes scientific.
  static std::string WithExponent(double value, Notation notation);

 private:
  static inline Notation inUse_ = Notation::Letters;
};

}  // namespace bastivor
