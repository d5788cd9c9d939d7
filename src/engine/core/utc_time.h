// Culture-free UTC time stamps. Written as "2026-12-22T18:48:09Z"; read in that form and in the
// en-US general form ("12/22/2026 6:48:09 PM") that older save files hold.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTimePoint = std::chrono::system_clock::time_point;

// Whole seconds, truncated.
std::string FormatIsoUtc(UtcTimePoint t);
// Nothing when the text is in neither form or names an impossible date or time.
std::optional<UtcTimePoint> ParseUtcStamp(std::string_view text);

}  // namespace engine
