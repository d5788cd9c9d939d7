// The per-stage timeline of a simulated run as CSV: game time, stage, success, gold per second, gold,
// the world and the prestige points held, so a stall or a prestige shows in the rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/sim_stats.h"

namespace bastivor::app {

class StageTimeline {
 public:
  // Header and one row per finished stage; false and `error` set when the file cannot be written.
  static bool WriteCsv(const std::filesystem::path& file, const std::vector<StageRow>& rows, std::string& error);
  static std::string ToCsv(const std::vector<StageRow>& rows);
};

}  // namespace bastivor::app
