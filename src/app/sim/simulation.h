// One headless run of the real game for a span of game time, driven by the auto-player at a fixed
// frame step: the data folder (a given one, or a temporary one removed afterwards), the log and
// analytics files in it, a wall clock that is start time plus game time plus absences, and the seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/sim_summary.h"

namespace bastivor::app {

struct Absence {
  double seconds = 0;  // UTC time that passes while the game is away
  double at = 0;       // game time at which focus is lost
};

struct SimOptions {
  std::filesystem::path dataDir;     // empty: a fresh temporary folder
  std::filesystem::path contentDir;  // empty: the game's own content
  double seconds = 0;
  std::int32_t seed = 1;
  double dt = 1.0 / 60.0;
  std::filesystem::path timeline;  // empty: none written
  std::filesystem::path plot;      // SVG picture of the run; empty: none drawn
  double idleAfter = std::numeric_limits<double>::infinity();
  std::vector<Absence> away;         // in the order they happen
  std::optional<std::string> start;  // UTC stamp; default: the save's last login, else a fixed day
  bool research = true;
  bool prestige = true;
  bool goldBonus = true;
};

class Simulation {
 public:
  // The stamp a run starts at when neither the options nor a save name one.
  static constexpr const char* kDefaultStart = "2026-01-01T00:00:00Z";
  // The UTC clock of a run stays in this span, well inside what time stamps and the clock hold.
  static constexpr const char* kEarliestClock = "1970-01-01T00:00:00Z";
  static constexpr const char* kLatestClock = "2200-01-01T00:00:00Z";
  // A frame step shorter than this, or more frames than this, would make a run that never ends.
  static constexpr double kShortestFrame = 0.001;
  static constexpr double kMostFrames = 1e9;

  // Nothing when the options can be used; else one line on the first one that cannot.
  static std::optional<std::string> CheckOptions(const SimOptions& options);

  // Nothing, with `error` naming what was wrong, when the options, the data folder or the content
  // cannot be used.
  static std::optional<SimSummary> Run(const SimOptions& options, std::string& error);
  // Where a run without a data folder keeps its temporary one: memory when the system offers it.
  static std::filesystem::path ScratchBase();
};

}  // namespace bastivor::app
