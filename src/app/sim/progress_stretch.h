// How long a run went without getting anywhere: the longest stretch of game time with neither a
// prestige nor a stage won above every stage the world had won before. A long game that keeps moving
// keeps this short; a world stuck on one stage shows as one long stretch.
#pragma once

#include <vector>

#include "app/sim/sim_stats.h"

namespace bastivor::app {

class ProgressStretch {
 public:
  struct Stretch {
    double seconds = 0;
    double from = 0;  // game time of the step before the stretch, or the run's start
    double to = 0;    // game time of the step that ended it, or the run's end
  };

  // `rows` in the order they were played; `prestiges` the game time of each prestige; the run spans
  // game time 0 to `endSeconds`. A new world (a change of the rows' world) starts its record afresh.
  static Stretch Longest(const std::vector<StageRow>& rows, const std::vector<double>& prestiges, double endSeconds);
};

}  // namespace bastivor::app
