// The save document: a profile turned into its JSON text (keys in the profile's field order, every
// number written so it reads back the same) and JSON text read back into a profile, key by key.
// Reading never throws and never stops at a bad value: it keeps, fixes or ignores each key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/player_profile.h"
#include "game/persistence/save_finding.h"
#include "game/persistence/save_limits.h"

namespace bastivor {

class SaveDocument {
 public:
  struct ReadResult {
    bool readable = false;  // the text is a JSON object; false leaves the profile untouched
    std::string error;      // why it is not, when it is not
    std::vector<SaveFinding> findings;
    bool HasFixes() const;  // anything fixed or ignored
  };

  // The indented document. Non-finite numbers are the caller's to refuse first (FindNonFinite).
  static std::string Write(const PlayerProfile& profile);
  // Overwrites `profile` with every key the text holds; what is missing, wrong or out of the limits'
  // range keeps its value (or is clamped). Without limits, those of the published configuration.
  static ReadResult Read(std::string_view text, PlayerProfile& profile);
  static ReadResult Read(std::string_view text, PlayerProfile& profile, const SaveLimits& limits);
  // What a load of this text would do, without loading it anywhere that matters.
  static ReadResult Inspect(std::string_view text);
  static ReadResult Inspect(std::string_view text, const SaveLimits& limits);
  // The first field a save document cannot hold, as "Gold.amount is nan"; none when all are finite.
  static std::optional<std::string> FindNonFinite(const PlayerProfile& profile);
};

}  // namespace bastivor
