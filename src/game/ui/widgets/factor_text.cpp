#include "game/ui/widgets/factor_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/economy/calc_utils.h"

namespace bastivor {

std::string FactorText::Decimals(double value, int places) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  places = std::clamp(places, 0, 6);
  const double scale = std::pow(10.0, places);
  // Halves round away from zero as written: 1.025 is stored a hair below and would otherwise read 1.02.
  const double rounded = std::round(value * scale + std::copysign(1e-7, value)) / scale;
  // Past this the decimals are noise and the integer part no longer fits the digits below.
  if (std::fabs(rounded) >= 1e15) return fmt::format("{:.0f}", rounded);
  std::string text = fmt::format("{:.{}f}", std::fabs(rounded), places);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  const std::size_t point = std::min(text.find('.'), text.size());
  // One char rather than ",": g++ 12 warns falsely (-Wrestrict) on inserting a one-letter string literal.
  for (int i = static_cast<int>(point) - 3; i > 0; i -= 3) text.insert(static_cast<std::size_t>(i), 1, ',');
  return rounded < 0 && text != "0" ? "-" + text : text;
}

std::string FactorText::Multiplier(double value) {
  if (std::isfinite(value) && value < 1000) return Decimals(value, 2);
  return CalcUtils::FormatNumber(value, false);
}

}  // namespace bastivor
