// check-save: says what a load of a save file would keep, fix or ignore, and lists the backups beside
// it. Reads only; never writes, moves or creates a file, so it is safe on a player's real folder.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/cli/commands.h"
#include "app/content/content_loader.h"
#include "engine/core/storage.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_backups.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_limits.h"

namespace bastivor::app {
namespace {

namespace fs = std::filesystem;

const char* ActionName(SaveFinding::Action action) {
  switch (action) {
    case SaveFinding::Action::Keep:
      return "keep";
    case SaveFinding::Action::Fix:
      return "fix";
    case SaveFinding::Action::Ignore:
      return "ignore";
  }
  return "?";
}

void PrintFindings(const SaveDocument::ReadResult& result) {
  std::size_t fixes = 0;
  std::size_t ignored = 0;
  for (const SaveFinding& f : result.findings) {
    fmt::print("  {:<6} {:<28} {}\n", ActionName(f.action), f.key, f.detail);
    fixes += f.action == SaveFinding::Action::Fix;
    ignored += f.action == SaveFinding::Action::Ignore;
  }
  if (fixes == 0 && ignored == 0) {
    fmt::print("valid: a load keeps every key as it is\n");
  } else {
    fmt::print("loads with changes: {} fixed (default or capped value used), {} ignored\n", fixes, ignored);
  }
}

void PrintBackups(const fs::path& savePath) {
  const std::vector<SaveBackups::Backup> backups = SaveBackups::List(savePath);
  if (backups.empty()) {
    fmt::print("backups: none\n");
  } else {
    fmt::print("backups, newest first:\n");
    for (const SaveBackups::Backup& b : backups) {
      const std::string name = b.path.filename().string();
      if (!b.readable) {
        fmt::print("  {:<40} does not read: {}\n", name, b.error);
      } else {
        fmt::print("  {:<40} {:<24} stage {:<6} gold {}\n", name, b.lastLoginTime.value_or("(no time stamp)"),
                   b.currentLevel, b.gold);
      }
    }
  }
  for (const fs::path& moved : SaveBackups::ListMovedAside(savePath)) {
    fmt::print("moved aside by an earlier load: {}\n", moved.filename().string());
  }
  for (const fs::path& copied : SaveBackups::ListNewerCopies(savePath)) {
    fmt::print("copied aside before an older version saved over it: {}\n", copied.filename().string());
  }
}

}  // namespace

int RunCheckSave(const std::string& path, const std::string& contentDir) {
  fs::path file(path);
  std::error_code ec;
  if (fs::is_directory(file, ec)) file /= PlayerProfile::SAVE_NAME;
  if (!fs::is_regular_file(file, ec)) {
    fmt::print(stderr, "check-save: no save file at {}\n", file.string());
    return 2;
  }
  // Backups are named after the save file proper, whichever file of the folder is being checked.
  const fs::path savePath = file.parent_path() / PlayerProfile::SAVE_NAME;

  fmt::print("{}\n", file.string());
  // The last stage, the maps and the towers' last levels bound what a load keeps, as in the game.
  const fs::path contentFolder = ChooseContentFolder(contentDir);
  const ContentResult content = LoadContent(contentFolder);
  if (!content.config) {
    fmt::print("no usable content at {}: stages, maps and tower levels are checked against a default configuration\n",
               contentFolder.string());
  }
  const SaveLimits limits = SaveLimits::For(content.config.get());
  const std::optional<std::string> text = engine::Storage::ReadAllText(file);
  SaveDocument::ReadResult result;
  if (text) {
    result = SaveDocument::Inspect(*text, limits);
  } else {
    result.error = "the file cannot be read";
  }
  if (result.readable) {
    PrintFindings(result);
  } else {
    fmt::print("does not read: {}\n", result.error);
    fmt::print("a load would move it aside (gamesave.corrupt-<time>.json) and use the newest backup that reads\n");
  }
  PrintBackups(savePath);
  std::fflush(stdout);
  return result.readable && !result.HasFixes() ? 0 : 1;
}

}  // namespace bastivor::app
