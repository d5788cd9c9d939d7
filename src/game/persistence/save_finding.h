// What a load does with one key of a save document: keeps it, fixes it (the default or a capped
// value is used, with the reason), or ignores it. The loader logs the fixes; check-save lists them all.
#pragma once

#include <string>

namespace bastivor {

struct SaveFinding {
  enum class Action { Keep, Fix, Ignore };

  Action action = Action::Keep;
  std::string key;     // "currentLevel", "Gold.amount", "TowerProfiles[2].level"
  std::string detail;  // the value kept, or why it was fixed or ignored
};

}  // namespace bastivor
