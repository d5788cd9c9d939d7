// How the interface writes a multiplier or a research factor: a few decimals with trailing zeros
// dropped, so a factor a little above 1 does not read as a whole 1 and a whole factor reads whole.
#pragma once

#include <string>

namespace bastivor {

class FactorText {
 public:
  // Rounded to at most `places` decimals (0 to 6), trailing zeros dropped, thousands separated:
  // Decimals(1.025, 3) is "1.025", Decimals(2.2, 2) is "2.2", Decimals(12000, 2) is "12,000".
  static std::string Decimals(double value, int places);
  // A statistics multiplier: below 1000 with up to two decimals ("1.43", "2.2", "2"), from 1000 up in
  // the game's short number form ("1.23K").
  static std::string Multiplier(double value);
};

}  // namespace bastivor
