// Checks that every visual template id the configuration names (a tower's model, shot and impact, an
// enemy's model, the build node, the coins, the gold number, each map's ground) is a loaded template
// of the right kind, naming the configuration's file, record and field when one is not.
#pragma once

#include <string>
#include <vector>

#include "app/content/content_problem.h"
#include "game/core/game_config_template.h"
#include "game/views/visual_library.h"

namespace bastivor::app {

class VisualReferenceCheck {
 public:
  // `configFile` names config.json in messages; `mapFiles` the map files, in the order of the maps.
  static void Check(const GameConfigTemplate& config, const VisualTemplateSet& templates, const std::string& configFile,
                    const std::vector<std::string>& mapFiles, std::vector<ContentProblem>& problems);
};

}  // namespace bastivor::app
