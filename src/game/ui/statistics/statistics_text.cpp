/*
 * Turns a player profile into ready-to-show rows of name, caption and value text. Nothing is kept
 * between calls: Lines and WorldLines read the profile afresh, and the page calls both on every
 * refresh. Lines gives a fixed set of rows, while WorldLines gives as many as the profile has best
 * stages. Figures go through Amount, which uses the game's number format, or through Whole when
 * the number is a world or a stage.
 */
#include "game/ui/statistics/statistics_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/core/utc_time.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"

namespace bastivor {
namespace {

std::string Amount(double value) { return CalcUtils::FormatNumber(value, true); }
std::string Count(std::int64_t value) { return Amount(static_cast<double>(value)); }
// A world or stage number names one world or stage: written whole, "1,000,000,000", never shortened.
std::string Whole(std::int64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so an insertion never shifts a position still to come: 1234567
  // has 7 digits, gets commas at 4 and then 1, and becomes "1,234,567". The lower bound is 1 for a
  // negative value so that -123 does not turn into "-,123".
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > (value < 0 ? 1 : 0); i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return digits;
}

}  // namespace

std::string StatisticsText::Duration(double seconds) {
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here and
  // never reaches the cast to an integer.
  if (!(seconds >= 60)) return "less than a minute";
  constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
  // Far under 2^63 even at the most time kept.
  const auto whole = static_cast<std::int64_t>(std::floor(std::min(seconds, 1e15)));
  const std::int64_t days = whole / kDay;
  // The operators run left to right: the remainder of the day first, then its hours. 273,840
  // seconds is 3 days with 14,640 left, which gives 4 hours; the last 4 minutes are dropped once
  // there are days.
  const std::int64_t hours = whole % kDay / kHour;
  const std::int64_t minutes = whole % kHour / kMinute;
  if (days > 0) {
    const std::string d = Amount(static_cast<double>(days));
    return hours > 0 ? fmt::format("{} d {} h", d, hours) : fmt::format("{} d", d);
  }
  if (hours > 0) return minutes > 0 ? fmt::format("{} h {} min", hours, minutes) : fmt::format("{} h", hours);
  return fmt::format("{} min", minutes);
}

std::string StatisticsText::Date(const std::string& stamp) {
  const auto when = engine::ParseUtcStamp(stamp);
  if (!when) return "unknown";
  // Floor rather than a plain cast, which would round a time before 1970 forward to the next day.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(*when)};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                     static_cast<unsigned>(day.day()));
}

std::vector<StatisticsText::Line> StatisticsText::Lines(const PlayerProfile& p) {
  const LifetimeStats& s = p.lifetimeStats;
  const double cap = p.Gold.maxValue();
  // The page writes value i into its label i, so the order here must match the order the labels
  // were built in. Only the first row of a section names a heading; the others leave it null.
  return {
      {"TimePlayed", "Time played", Duration(s.secondsPlayed), "Playing"},
      {"FirstPlayed", "First played (UTC)", Date(p.creationTime)},
      {"EnemiesKilled", "Enemies defeated", Count(s.enemiesKilled), "Battle"},
      {"EnemiesEscaped", "Enemies escaped", Count(s.enemiesEscaped)},
      {"TowersPlaced", "Towers placed", Count(s.towersPlaced)},
      {"LevelsBought", "Tower levels bought", Count(s.levelsBought)},
      {"GoldEarned", "Gold earned", Amount(s.GoldEarned(p.Gold.TotalGained(), cap)), "Gold"},
      {"OfflineGold", "Gold earned while away", Amount(s.offlineGold)},
      {"BestGoldRate", "Best gold per second", Amount(std::max(s.bestGoldRate, p.bestGPS))},
      {"FreePrestiges", "Prestiges, new world", Count(s.freePrestiges), "Prestige"},
      {"KeepWorldPrestiges", "Prestiges, world kept", Count(s.keepWorldPrestiges)},
  };
}

// Going through Lines keeps the count, order and captions equal to those of later refreshes.
std::vector<StatisticsText::Line> StatisticsText::Captions() { return Lines(PlayerProfile()); }

std::vector<StatisticsText::Line> StatisticsText::WorldLines(const PlayerProfile& p) {
  std::vector<Line> lines;
  lines.reserve(p.lifetimeStats.bestStages.size());
  for (const LifetimeStats::WorldBest& best : p.lifetimeStats.bestStages) {
    // The object name takes the plain number and the caption the grouped one: world 1000 gives
    // "World1000" and "World 1,000".
    lines.push_back({fmt::format("World{}", best.world), "World " + Whole(best.world), "stage " + Whole(best.stage)});
  }
  return lines;
}

}  // namespace bastivor
