// Loads the game's content folder: config.json and the maps and upgrade table it names, the sounds and
// music, into one shared, read-only GameConfigTemplate whose records refer to each other directly, and the
// visual templates. Every problem is collected, each naming file, record and field, and a configuration is
// handed out only when there is none.
// The game and `bastivor-cli check-config` load through here, so both judge the content the same way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/content/content_problem.h"
#include "game/core/game_config_template.h"
#include "game/views/visual_library.h"

namespace bastivor::app {

enum class ContentStatus {
  Loaded,    // no problem; `config` is set
  Problems,  // read, but with problems
  Missing,   // the folder or its config.json does not exist
};

struct ContentCounts {
  std::size_t towers = 0;
  std::size_t enemies = 0;
  std::size_t maps = 0;
  std::size_t upgrades = 0;           // hand-made
  std::size_t generatedUpgrades = 0;  // rows of the upgrade table
  std::size_t visualTemplates = 0;    // of templates/
  std::size_t soundEffects = 0;       // of sounds.json
  std::size_t musicTracks = 0;        // of music.json
};

struct ContentResult {
  ContentStatus status = ContentStatus::Missing;
  std::shared_ptr<const GameConfigTemplate> config;  // only when Loaded
  std::vector<ContentProblem> problems;
  std::vector<ContentProblem> warnings;  // accepted content that is probably a mistake; never stops a load
  ContentCounts counts;                  // records read, also when some had problems
  // The visual templates of templates/ by id; only when Loaded, and empty without that folder.
  std::shared_ptr<const VisualTemplateSet> visuals;
};

ContentResult LoadContent(const std::filesystem::path& folder);

// Where the content is looked for when no folder is given, in order: the source tree's data/ of a
// development build, then a data/ beside the executable.
std::vector<std::filesystem::path> ContentFolderCandidates();
// The first candidate holding a config.json, or the first candidate when none does (so that messages
// name a real place).
std::filesystem::path DefaultContentFolder();
// `explicitFolder` when given, otherwise the default.
std::filesystem::path ChooseContentFolder(const std::string& explicitFolder);

}  // namespace bastivor::app
