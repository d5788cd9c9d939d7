// bastivor-cli simulate: the real game headless with the auto-player; one JSON summary on stdout.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/sim/simulation.h"
#include "engine/core/utc_time.h"

namespace bastivor::app {

namespace {

constexpr int kUsageExit = 2;

// "SECONDS@AT", both in seconds.
bool ParseAbsence(const std::string& text, Absence& absence) {
  // With "3600@600" the split is at 4, giving 3600 seconds away from game time 600. Only the first
  // '@' splits, so "10@20@30" leaves "20@30" as the second half, which the length check at the end
  // refuses.
  const auto at = text.find('@');
  if (at == std::string::npos) return false;
  try {
    std::size_t used = 0;
    absence.seconds = std::stod(text.substr(0, at), &used);
    // stod stops at the first character it cannot use. Comparing the count with the length refuses
    // trailing text: in "36x@600" used is 2 but at is 3.
    if (used != at) return false;
    const std::string when = text.substr(at + 1);
    absence.at = std::stod(when, &used);
    return used == when.size();
  } catch (const std::exception&) {
    // stod throws when there is no number, as in "@600" or "3600@", and when the value does not
    // fit a double. The absence may be half filled by then, so it must not be used after a false.
    return false;
  }
}

}  // namespace

// The checks go from form to meaning: the parser first, then the --away and --start texts, then
// the ranges of the filled options, so that Simulation::Run starts only with options that passed
// them all. A rejected command line returns 2 and a failed run returns 1, which lets a script tell
// them apart.
int RunSimulate(const std::vector<std::string>& args) {
  SimOptions options;
  std::string dataDir;
  std::string contentDir;
  std::string timeline;
  std::string plot;
  std::string start;
  std::vector<std::string> away;
  bool noResearch = false;
  bool noPrestige = false;
  bool noGoldBonus = false;

  CLI::App cli{"Run the game headless with the auto-player for a span of game time; prints one JSON summary",
               "bastivor-cli simulate"};
  cli.add_option("--data-dir", dataDir, "folder whose save is loaded and written (default: a fresh temporary one)");
  cli.add_option("--content", contentDir, "content folder (default: the game's data)");
  cli.add_option("--seconds", options.seconds, "game seconds to play")->required();
  cli.add_option("--seed", options.seed, "seed of the game's random generator and of the auto-player");
  cli.add_option("--dt", options.dt, "game seconds of one frame (default 1/60, from 0.001 to 1/3)");
  cli.add_option("--timeline", timeline, "CSV file with one row per finished stage");
  cli.add_option("--plot", plot, "SVG picture of the run: highest stage and gold rate over time, prestiges");
  cli.add_option("--idle-after", options.idleAfter, "game seconds after which the player stops buying");
  cli.add_option("--away", away, "SECONDS@AT: at game time AT the game loses focus for SECONDS of UTC time");
  cli.add_option("--start", start, "UTC time stamp the clock starts at (default: the save's last login)");
  cli.add_flag("--no-research", noResearch, "never buy research");
  cli.add_flag("--no-prestige", noPrestige, "never prestige");
  cli.add_flag("--no-gold-bonus", noGoldBonus, "never collect the gold bonus");

  // CLI11's parse of a vector takes its words from the back, so they must be handed over last
  // first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, but with exit code 0; its text then belongs
    // on stdout and the run counts as a success.
    if (e.get_exit_code() == 0) {
      fmt::print("{}", cli.help());
      return 0;
    }
    fmt::print(stderr, "bastivor-cli simulate: {}\n\n{}", e.what(), cli.help());
    return kUsageExit;
  }
  for (const std::string& text : away) {
    Absence absence;
    if (!ParseAbsence(text, absence)) {
      fmt::print(stderr, "bastivor-cli simulate: --away {}: expected SECONDS@AT, for example 3600@600\n\n{}", text,
                 cli.help());
      return kUsageExit;
    }
    options.away.push_back(absence);
  }
  // Absences may be typed in any order but are passed on by game time: 60@900 and 30@100 become
  // 30@100 and 60@900. Equal times keep their typed order.
  std::stable_sort(options.away.begin(), options.away.end(),
                   [](const Absence& a, const Absence& b) { return a.at < b.at; });
  if (!start.empty() && !engine::ParseUtcStamp(start)) {
    fmt::print(stderr, "bastivor-cli simulate: --start {}: expected a UTC time stamp such as {}\n\n{}", start,
               Simulation::kDefaultStart, cli.help());
    return kUsageExit;
  }
  options.dataDir = dataDir;
  options.contentDir = contentDir;
  options.timeline = timeline;
  options.plot = plot;
  // Without --start the field keeps the value SimOptions gave it instead of being overwritten with
  // an empty text.
  if (!start.empty()) options.start = start;
  options.research = !noResearch;
  options.prestige = !noPrestige;
  options.goldBonus = !noGoldBonus;
  // Ranges are checked here rather than by the parser, for one plain line each.
  if (const auto problem = Simulation::CheckOptions(options)) {
    fmt::print(stderr, "bastivor-cli simulate: {}\n", *problem);
    return kUsageExit;
  }

  std::string error;
  const auto summary = Simulation::Run(options, error);
  if (!summary) {
    fmt::print(stderr, "bastivor-cli simulate: {}\n", error);
    return 1;
  }
  fmt::print("{}\n", summary->ToJson());
  std::fflush(stdout);
  return 0;
}

}  // namespace bastivor::app
