// What a save code must hold to become the game: a whole code (SaveCode) whose document reads by the
// loader's own rules and ranges (SaveDocument, SaveLimits), names a DataVersion and is not of a newer
// format than this game's. Says what an accepted code holds, for the player to confirm, and keeps the
// save it would replace as a backup first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utc_time.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_finding.h"
#include "game/persistence/save_limits.h"

namespace bastivor {

class SaveCodeImport {
 public:
  struct Checked {
    bool accepted = false;
    std::string refusal;    // why not, a sentence for the player: "the code is damaged or cut short"
    std::string text;       // the save document, as the code holds it
    PlayerProfile profile;  // the document as a load reads it
    std::vector<SaveFinding> findings;
  };

  // Without limits, those of the published configuration, as a load uses.
  static Checked Check(std::string_view code);
  static Checked Check(std::string_view code, const SaveLimits& limits);

  // What the profile is, in four short lines: world and stage, gold and prestige points, towers and
  // research, when it was saved.
  static std::string Summary(const PlayerProfile& profile);
  // "2026-12-22 18:48 UTC"; "an unknown time" for a stamp that is missing or does not parse.
  static std::string SavedAt(const std::optional<std::string>& stamp);

  // Copies the save file at `savePath` to gamesave.backup-before-import-<time>.json beside it, a name
  // no file has yet, which the loader's fallback and check-save see as one more backup. True with
  // nothing to keep (no save file); false, logged, when it is there and could not be copied.
  static bool KeepCurrent(const std::filesystem::path& savePath, engine::UtcTimePoint now,
                          std::optional<std::filesystem::path>* keptAs = nullptr);
};

}  // namespace bastivor
