// Reads the sound effects (sounds.json) and the music (music.json) of a content folder into the
// configuration, every layer and instrument checked, every problem naming file, record and field.
// Either file may be left out, and the game then plays no effects or no music, as content without
// templates/ has no visuals. With sounds.json, every sound a tower names and every interface sound
// must be one of its effects.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/content/content_problem.h"
#include "game/core/game_config_template.h"

namespace bastivor::app {

class AudioContentLoader {
 public:
  static constexpr const char* kSoundsFile = "sounds.json";
  static constexpr const char* kMusicFile = "music.json";

  explicit AudioContentLoader(std::vector<ContentProblem>& problems) : problems_(problems) {}

  // `configFile` names config.json in messages about the towers' sounds.
  void Load(const std::filesystem::path& folder, const std::string& configFile, GameConfigTemplate& config);

 private:
  // Whether a list of effects was read.
  bool ReadSounds(const std::filesystem::path& folder, GameConfigTemplate& config);
  void ReadMusic(const std::filesystem::path& folder, GameConfigTemplate& config);
  void CheckSoundReferences(const std::string& soundsFile, const std::string& configFile,
                            const GameConfigTemplate& config);

  std::vector<ContentProblem>& problems_;
};

}  // namespace bastivor::app
