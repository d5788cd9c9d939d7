// Culture-free UTC time stamps. Written as "2026-12-22T18:48:09Z"; read in that form and in the
// en-US general form ("12/22/2026 6:48:09 PM") that older save files hold.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTimePoint = std::chrono::system_clock::time_point;

// Whole seconds, truncated.
std::string FormatIsoUtc(UtcTimePoint t);
// Nothing when the text is in neither form or names an impossible date or time.
std::optional<UtcTimePoint> ParseUtcStamp(std::string_view text);

// Time arithmetic in whole seconds. The clock counts nanoseconds in 64 bits, which span only about
// 1678 to 2262, so the difference of two stamps the parser accepts can overflow; in seconds it cannot.

// Whole seconds since 1970-01-01 00:00:00 UTC, rounded down (negative before it).
std::int64_t UnixSeconds(UtcTimePoint t);
// `t` moved by `seconds`; nothing when `seconds` is not finite or the result leaves the clock's range.
std::optional<UtcTimePoint> AddSeconds(UtcTimePoint t, double seconds);
// Whole seconds from `then` to `now`, as an absence to pay for: 0, with `why` saying what is wrong with
// `then`, when it is before 1970, before `earliest` (when given) or after `now`. `why` is left empty
// otherwise.
std::int64_t SecondsElapsed(UtcTimePoint then, UtcTimePoint now, std::optional<UtcTimePoint> earliest,
                            std::string& why);

}  // namespace engine
