/*
 * Turns UTC stamps into text and back, and moves or compares them in whole seconds. Parsing trims
 * the text, tries the ISO form, then the US one; both walk a cursor over the fields and end in
 * Compose, which decides whether the date and time exist and fit the clock. The arithmetic goes
 * through UnixSeconds, which rounds down, so stamps before 1970 behave like later ones.
 */
#include "engine/core/utc_time.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using namespace std::chrono;

// Reads a run of 1..maxDigits digits at `pos`; advances `pos`.
std::optional<int> ReadNumber(std::string_view s, std::size_t& pos, int minDigits, int maxDigits) {
  // At most four digits are asked for here, so the value cannot overflow an int.
  int value = 0;
  int digits = 0;
  while (pos < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  // Digits already read stay consumed on failure; each form starts its own cursor at 0, so a
  // failed attempt does not disturb the next.
  if (digits < minDigits) return std::nullopt;
  return value;
}

// Steps over `c` only when it is there; on a mismatch or at the end of the text `pos` stays put.
bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

std::optional<UtcTimePoint> Compose(int y, int mo, int d, int h, int mi, int se) {
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. A leap second
  // written as 60 is refused.
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return std::nullopt;
  // Summed in seconds, not clock ticks, so a date such as year 1 can be compared with the clock's
  // limits before a conversion that would overflow.
  const sys_seconds stamp = sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
  // The clock's ticks span only about 1678 to 2262; old saves hold "1/1/0001 12:00:00 AM" for "never".
  if (stamp < ceil<seconds>(UtcTimePoint::min()) || stamp > floor<seconds>(UtcTimePoint::max())) {
    return std::nullopt;
  }
  return time_point_cast<system_clock::duration>(stamp);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<UtcTimePoint> ParseIso(std::string_view s) {
  std::size_t p = 0;
  auto y = ReadNumber(s, p, 4, 4);
  if (!y || !Expect(s, p, '-')) return std::nullopt;
  auto mo = ReadNumber(s, p, 2, 2);
  if (!mo || !Expect(s, p, '-')) return std::nullopt;
  auto d = ReadNumber(s, p, 2, 2);
  if (!d || !Expect(s, p, 'T')) return std::nullopt;
  auto h = ReadNumber(s, p, 2, 2);
  if (!h || !Expect(s, p, ':')) return std::nullopt;
  auto mi = ReadNumber(s, p, 2, 2);
  if (!mi || !Expect(s, p, ':')) return std::nullopt;
  auto se = ReadNumber(s, p, 2, 2);
  // The Z must end the text: a fraction such as "09.5Z" stops at the dot, and anything after the Z
  // is refused.
  if (!se || !Expect(s, p, 'Z') || p != s.size()) return std::nullopt;
  return Compose(*y, *mo, *d, *h, *mi, *se);
}

// M/d/yyyy h:mm:ss AM|PM
std::optional<UtcTimePoint> ParseUsGeneral(std::string_view s) {
  std::size_t p = 0;
  auto mo = ReadNumber(s, p, 1, 2);
  if (!mo || !Expect(s, p, '/')) return std::nullopt;
  auto d = ReadNumber(s, p, 1, 2);
  if (!d || !Expect(s, p, '/')) return std::nullopt;
  auto y = ReadNumber(s, p, 4, 4);
  if (!y || !Expect(s, p, ' ')) return std::nullopt;
  auto h = ReadNumber(s, p, 1, 2);
  if (!h || !Expect(s, p, ':')) return std::nullopt;
  auto mi = ReadNumber(s, p, 2, 2);
  if (!mi || !Expect(s, p, ':')) return std::nullopt;
  auto se = ReadNumber(s, p, 2, 2);
  if (!se) return std::nullopt;
  // Newer culture data puts a narrow no-break space (U+202F) before the day period.
  constexpr std::string_view kNarrowSpace = "\u202F";
  // `p` is never past the end, so substr cannot throw; a text that stops here yields an empty view
  // and fails at Expect.
  if (s.substr(p, kNarrowSpace.size()) == kNarrowSpace) {
    p += kNarrowSpace.size();
  } else if (!Expect(s, p, ' ')) {
    return std::nullopt;
  }
  const std::string_view rest = s.substr(p);
  int hour = *h;
  // On a 12-hour clock 12 comes first: 12 AM becomes 0, 12 PM stays 12 and 6 PM becomes 18. Hours
  // 0 and 13 are refused.
  if (hour < 1 || hour > 12) return std::nullopt;
  if (rest == "AM") {
    hour = hour == 12 ? 0 : hour;
  } else if (rest == "PM") {
    hour = hour == 12 ? 12 : hour + 12;
  } else {
    return std::nullopt;
  }
  return Compose(*y, *mo, *d, hour, *mi, *se);
}

}  // namespace

std::string FormatIsoUtc(UtcTimePoint t) {
  // Floor, not a cast toward zero: half a second before 1970 prints as 1969-12-31T23:59:59Z, and
  // the time of day below never goes negative.
  const auto secs = floor<seconds>(t);
  const auto days = floor<std::chrono::days>(secs);
  const year_month_day ymd{days};
  const hh_mm_ss<seconds> hms{secs - days};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

std::optional<UtcTimePoint> ParseUtcStamp(std::string_view text) {
  const std::string_view s = Trim(text);
  // No text fits both forms, since one needs four digits and a dash where the other has at most
  // two and a slash.
  if (auto t = ParseIso(s)) return t;
  return ParseUsGeneral(s);
}

std::int64_t UnixSeconds(UtcTimePoint t) { return floor<seconds>(t).time_since_epoch().count(); }

std::optional<UtcTimePoint> AddSeconds(UtcTimePoint t, double secs) {
  if (!std::isfinite(secs)) return std::nullopt;
  // Floor keeps the remaining fraction from being negative: -0.25 splits into -1 and 0.75.
  const double whole = std::floor(secs);
  const double target = static_cast<double>(UnixSeconds(t)) + whole;
  // Margins keep the sub-second parts added below from crossing the edge.
  const double lowest = static_cast<double>(UnixSeconds(UtcTimePoint::min())) + 1;
  // The stamp's own sub-second part and the fraction together stay under two seconds, hence the
  // wider margin at this end.
  const double highest = static_cast<double>(UnixSeconds(UtcTimePoint::max())) - 2;
  // Compared as doubles, because casting a huge target to a 64-bit integer would be undefined.
  if (!(target >= lowest && target <= highest)) return std::nullopt;
  const auto subsecond = t - floor<seconds>(t);
  const auto fraction = duration_cast<UtcTimePoint::duration>(duration<double>(secs - whole));
  return UtcTimePoint{} + duration_cast<UtcTimePoint::duration>(seconds{static_cast<std::int64_t>(target)}) +
         subsecond + fraction;
}

std::int64_t SecondsElapsed(UtcTimePoint then, UtcTimePoint now, std::optional<UtcTimePoint> earliest,
                            std::string& why) {
  why.clear();
  const std::int64_t from = UnixSeconds(then);
  const std::int64_t to = UnixSeconds(now);
  // The first fault found is the one reported. Comparison is by whole second, so a stamp in the
  // same second as `earliest` or `now` is accepted.
  if (from < 0) {
    why = "is before 1970";
  } else if (earliest && from < UnixSeconds(*earliest)) {
    why = fmt::format("is before the profile was created ({})", FormatIsoUtc(*earliest));
  } else if (from > to) {
    why = fmt::format("is in the future (the clock says {})", FormatIsoUtc(now));
  }
  return why.empty() ? to - from : 0;
}

}  // namespace engine
