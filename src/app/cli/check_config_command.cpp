// check-config [DIR]: loads the content exactly as the game does and reports every problem, so that a
// broken edit is caught before anyone starts the game (CI runs it on data/).
#include <fmt/format.h>

#include <cstdio>

#include "app/cli/commands.h"
#include "app/content/content_loader.h"

namespace bastivor::app {

int RunCheckConfig(const std::string& dir) {
  const auto folder = ChooseContentFolder(dir);
  const ContentResult result = LoadContent(folder);
  for (const auto& problem : result.problems) fmt::print(stderr, "{}\n", problem);
  for (const auto& warning : result.warnings) fmt::print(stderr, "warning: {}\n", warning);

  if (result.status == ContentStatus::Missing) {
    fmt::print("{}: no content to check (the folder or its config.json is missing)\n", folder.string());
    return 2;
  }
  const auto& n = result.counts;
  const std::string counts = fmt::format(
      "towers {}, enemies {}, maps {}, upgrades {} (and {} from the upgrade table), visual templates {}, "
      "sound effects {}, music tracks {}",
      n.towers, n.enemies, n.maps, n.upgrades, n.generatedUpgrades, n.visualTemplates, n.soundEffects, n.musicTracks);
  const std::string warned = result.warnings.empty() ? "" : fmt::format(", {} warning(s)", result.warnings.size());
  if (result.status == ContentStatus::Problems) {
    fmt::print("{}: {} problem(s){}; read {}\n", folder.string(), result.problems.size(), warned, counts);
    return 1;
  }
  fmt::print("{}: content OK: {}{}\n", folder.string(), counts, warned);
  return 0;
}

}  // namespace bastivor::app
