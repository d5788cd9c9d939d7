#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// A positive decimal d.ddd × 10^exponent, its digits without the point.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// `value` rounded to `precision` significant digits. printf's point depends on the locale, so only
// the digits and the exponent are read from what it writes.
Decimal Rounded(double value, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  Decimal d;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

// The next decimal of the same length above (+1) or below (-1) in the last digit.
Decimal Neighbour(Decimal d, int step) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (step > 0) {
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i];
    }
  } else {
    while (i >= 0 && s[i] == '0') s[i--] = '9';
    if (i >= 0) --s[i];
    if (s.size() > 1 && s.front() == '0') {
      s.erase(s.begin());
      --d.exponent;
    }
  }
  return d;
}

// The decimal as an integer and a power of ten ("15e-1"): text strtod reads the same in every locale.
std::string PointlessText(const Decimal& d) {
  return d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
}

template <typename T>
bool ReadsBackAs(const Decimal& d, T value) {
  if (d.digits.empty() || d.digits == "0") return false;
  const std::string text = PointlessText(d);
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text.c_str(), nullptr) == value;
  } else {
    return std::strtod(text.c_str(), nullptr) == value;
  }
}

// `magnitude` is the number the digits stand for: a whole number written in full is written with its
// exact digits (2^55 as 36028797018963968, not 36028797018963970), as to_chars does; it is as long.
std::string Written(bool negative, Decimal d, double magnitude) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const std::string& s = d.digits;
  const int n = static_cast<int>(s.size());
  const int e = d.exponent;
  std::string scientific = s.substr(0, 1);
  if (n > 1) scientific += "." + s.substr(1);
  const std::string power = std::to_string(e < 0 ? -e : e);
  scientific += std::string(e < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
  std::string fixed;
  if (e >= n - 1) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.0f", magnitude);
    fixed = exact;
  } else if (e >= 0) {
    fixed = s.substr(0, static_cast<std::size_t>(e) + 1) + "." + s.substr(static_cast<std::size_t>(e) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s;
  }
  return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <typename T>
std::string ShortestOf(T value, int maxDigits) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return negative ? "-nan" : "nan";
  if (std::isinf(value)) return negative ? "-inf" : "inf";
  if (value == 0) return negative ? "-0" : "0";
  const T magnitude = std::fabs(value);
  for (int precision = 1; precision <= maxDigits; ++precision) {
    // The nearest decimal of this length, or, where the value sits at a power of two and its
    // neighbours are unevenly far, the one on the other side.
    const Decimal nearest = Rounded(magnitude, precision);
    if (ReadsBackAs(nearest, magnitude)) return Written(negative, nearest, magnitude);
    for (const int step : {1, -1}) {
      const Decimal other = Neighbour(nearest, step);
      if (ReadsBackAs(other, magnitude)) return Written(negative, other, magnitude);
    }
  }
  return Written(negative, Rounded(magnitude, maxDigits), magnitude);
}

}  // namespace

std::string NumberText::Shortest(double value) { return ShortestOf(value, 17); }

std::string NumberText::Shortest(float value) { return ShortestOf(value, 9); }

std::optional<double> NumberText::Parse(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::string digits;
  int fractionDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) digits += text[i];
  }
  if (digits.empty()) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t start = i;
    // Any exponent this large is out of range already; the cap keeps the sum below from overflowing.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == start) return std::nullopt;
    if (down) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  const std::string plain = (negative ? "-" : "") + digits + "e" + std::to_string(exponent - fractionDigits);
  errno = 0;
  const double value = std::strtod(plain.c_str(), nullptr);
  const bool lost = std::isinf(value) || (value == 0 && digits.find_first_not_of('0') != std::string::npos);
  if (errno == ERANGE && lost) return std::nullopt;
  return value;
}

}  // namespace engine
