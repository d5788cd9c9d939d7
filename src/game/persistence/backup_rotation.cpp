/*
 * Keeps one SaveBackups and rebuilds it, forgetting its memory, when the path changes.
 */
#include "game/persistence/backup_rotation.h"

namespace bastivor {

SaveBackups& BackupRotation::For(const std::filesystem::path& savePath) {
  if (!backups_ || backups_->SavePath() != savePath) backups_.emplace(savePath);
  return *backups_;
}

}  // namespace bastivor
