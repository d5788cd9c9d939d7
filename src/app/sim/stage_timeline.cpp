/*
 * Formats finished stages as CSV in memory, then replaces the file with the text. Without rows
 * only the header is written, which is enough to test a path.
 */
#include "app/sim/stage_timeline.h"

#include <fmt/format.h>

#include <fstream>

namespace bastivor::app {

std::string StageTimeline::ToCsv(const std::vector<StageRow>& rows) {
  std::string text = "game_seconds,stage,success,gold_per_second,gold,world,prestige_points\n";
  for (const StageRow& row : rows) {
    // Six significant digits keep large amounts short: 1234567.8 gold is written as 1.23457e+06.
    text += fmt::format("{:.3f},{},{},{:.6g},{:.6g},{},{:.6g}\n", row.gameSeconds, row.stage, row.success ? 1 : 0,
                        row.goldPerSecond, row.gold, row.world, row.prestigePoints);
  }
  return text;
}

bool StageTimeline::WriteCsv(const std::filesystem::path& file, const std::vector<StageRow>& rows, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = fmt::format("cannot write the timeline file {}", file.string());
    return false;
  }
  out << ToCsv(rows);
  // Flushed first, so that a full disk shows in the check below.
  out.flush();
  if (!out) {
    error = fmt::format("writing the timeline file {} failed", file.string());
    return false;
  }
  return true;
}

}  // namespace bastivor::app
