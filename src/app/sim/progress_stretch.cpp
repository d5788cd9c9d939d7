/*
 * Merges prestige times with the times of record-raising wins into one sorted list, then walks it
 * once for the widest gap, counting the run's start and end as bounds.
 */
#include "app/sim/progress_stretch.h"

#include <algorithm>
#include <cstdint>

namespace bastivor::app {

ProgressStretch::Stretch ProgressStretch::Longest(const std::vector<StageRow>& rows,
                                                  const std::vector<double>& prestiges, double endSeconds) {
  std::vector<double> steps = prestiges;
  std::int64_t world = rows.empty() ? 1 : rows.front().world;
  std::int64_t record = 0;
  for (const StageRow& row : rows) {
    if (row.world != world) {
      world = row.world;
      record = 0;
    }
    if (row.success && row.stage > record) {
      record = row.stage;
      steps.push_back(row.gameSeconds);
    }
  }
  std::sort(steps.begin(), steps.end());
  Stretch longest{0, 0, endSeconds};
  double last = 0;
  for (double at : steps) {
    at = std::clamp(at, 0.0, endSeconds);
    // Strictly greater keeps the earliest of equal gaps. Steps at 100 and 400 in a run of 1000
    // give 100, 300, then 600 from the last check.
    if (at - last > longest.seconds) longest = {at - last, last, at};
    last = std::max(last, at);
  }
  if (endSeconds - last > longest.seconds) longest = {endSeconds - last, last, endSeconds};
  return longest;
}

}  // namespace bastivor::app
