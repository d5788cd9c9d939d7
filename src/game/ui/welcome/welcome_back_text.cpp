/*
 * Turns one catch-up payout into English text. Small formatters write the span, the gold, the rate
 * and the boost's part, and Summary, Breakdown and LogLine join those pieces into the dialog's two
 * texts and a single log line. A change to a formatter therefore shows in both places. Nothing is
 * kept between calls, so they can come in any order.
 */
#include "game/ui/welcome/welcome_back_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "game/economy/calc_utils.h"
#include "game/ui/widgets/factor_text.h"

namespace bastivor {

namespace {
// Far beyond any real absence; keeps the whole-minute count inside 64 bits for a damaged stamp.
constexpr double kLongestMinutes = 1e12;
}  // namespace

std::string WelcomeBackText::Duration(double seconds) {
  // NaN, infinite, zero and negative spans count as 0 minutes, which also keeps the cast below
  // defined. Part minutes are dropped: 119 s is 1 minute.
  double minutesAway = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds / 60.0) : 0;
  if (minutesAway > kLongestMinutes) minutesAway = kLongestMinutes;
  const auto minutes = static_cast<std::int64_t>(minutesAway);
  const std::int64_t days = minutes / (24 * 60);
  // Hours left after the whole days: 90,060 s is 1501 minutes, so 1 day, then 25 % 24 = 1 h, then
  // 1 min.
  const std::int64_t hours = minutes / 60 % 24;
  const std::int64_t rest = minutes % 60;
  std::string out;
  const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  if (days > 0) add(fmt::format("{} {}", days, days == 1 ? "day" : "days"));
  if (hours > 0) add(fmt::format("{} h", hours));
  // Zero parts are left out, but with no days and no hours the minutes are written even at 0, so
  // the text is never empty.
  if (rest > 0 || out.empty()) add(fmt::format("{} min", rest));
  return out;
}

std::string WelcomeBackText::Gold(double gold) { return CalcUtils::FormatNumber(gold, true) + " gold"; }

std::string WelcomeBackText::Rate(double goldPerSecond) {
  // As the stage banner writes a rate: two decimals while it is small.
  const std::string figure =
      goldPerSecond < 10 ? fmt::format("{:.2f}", goldPerSecond) : CalcUtils::FormatNumber(goldPerSecond, false);
  return figure + " gold/s";
}

std::string WelcomeBackText::BoostPart(const CatchUpPayout& payout, bool opensLine) {
  // The negated test also sends NaN here. Breakdown starts a line with this part and needs the
  // capital; LogLine uses it in mid-sentence.
  if (!(payout.boostedSeconds > 0)) return opensLine ? "No 2x boost running" : "no 2x boost running";
  // Duration would write a 45 s boost as "0 min", so under a minute the whole seconds are given
  // instead.
  const std::string span = payout.boostedSeconds < 60 ? fmt::format("{} s", static_cast<int>(payout.boostedSeconds))
                                                      : Duration(payout.boostedSeconds);
  return fmt::format("2x boost on {} (+{})", span, CalcUtils::FormatNumber(payout.BoostGold(), true));
}

std::string WelcomeBackText::Summary(const CatchUpPayout& payout) {
  return fmt::format("You were away {}.\n+{}", Duration(payout.secondsAway), Gold(payout.gold));
}

std::string WelcomeBackText::Breakdown(const CatchUpPayout& payout) {
  return fmt::format("Best rate {}\n{}\nResearch x{} gold", Rate(payout.goldPerSecond), BoostPart(payout, true),
                     FactorText::Decimals(payout.goldMultiplier, 2));
}

std::string WelcomeBackText::LogLine(const CatchUpPayout& payout) {
  return fmt::format("Welcome back! Away {} and paid {} (best rate {}, {}, research x{})", Duration(payout.secondsAway),
                     Gold(payout.gold), Rate(payout.goldPerSecond), BoostPart(payout, false),
                     FactorText::Decimals(payout.goldMultiplier, 2));
}

}  // namespace bastivor
