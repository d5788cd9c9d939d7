// A simulated run drawn as an SVG picture a designer reads at a glance: the world's highest stage and
// the gold rate over game time, the rate on a log scale, every prestige marked, labelled axes and a
// legend. Long runs are drawn at one point per pixel column, each the column's highest value.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/sim_stats.h"

namespace bastivor::app {

class RunPlot {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 600;

  // `rows` in the order they were played, `prestiges` the game time of each, the run from 0 to
  // `endSeconds`.
  static std::string ToSvg(const std::vector<StageRow>& rows, const std::vector<double>& prestiges, double endSeconds);
  // False, with `error` set, when the file cannot be written.
  static bool WriteSvg(const std::filesystem::path& file, const std::vector<StageRow>& rows,
                       const std::vector<double>& prestiges, double endSeconds, std::string& error);
};

}  // namespace bastivor::app
