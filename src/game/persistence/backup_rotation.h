// The backups of one run of the game: what SaveBackups remembers from save to save (the previous-session
// copy taken, each slot's candidate and its age). Whoever owns the profile owns one; a new rotation is a
// new run, whose first save takes the previous-session copy. A save into another data folder starts over.
#pragma once

#include <filesystem>
#include <optional>

#include "game/persistence/save_backups.h"

namespace bastivor {

class BackupRotation {
 public:
  // The backups of the save file at `savePath`, in this run.
  SaveBackups& For(const std::filesystem::path& savePath);

 private:
  std::optional<SaveBackups> backups_;
};

}  // namespace bastivor
