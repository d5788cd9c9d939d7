// export-save and import-save: a data folder's save as a save code and back. Export only reads.
// Import checks the code as the game does, prints what it holds, keeps the folder's save as a backup
// and writes the new one atomically; a refused code changes nothing.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/cli/commands.h"
#include "app/content/content_loader.h"
#include "engine/core/storage.h"
#include "engine/core/wall_clock.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_code_import.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_limits.h"

namespace bastivor::app {
namespace {

namespace fs = std::filesystem;

// The game's per-user folder, as SDL names it on Linux, without creating it (export only reads).
fs::path PerUserFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
  return base / "Bastivor" / "bastivor";
}

fs::path SaveFileIn(const std::string& dir) {
  fs::path path = dir.empty() ? PerUserFolder() : fs::path(dir);
  std::error_code ec;
  if (fs::is_directory(path, ec) || dir.empty()) path /= PlayerProfile::SAVE_NAME;
  return path;
}

}  // namespace

int RunExportSave(const std::string& dir) {
  const fs::path file = SaveFileIn(dir);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    fmt::print(stderr, "export-save: no save file at {}\n", file.string());
    return 2;
  }
  const std::optional<std::string> text = engine::Storage::ReadAllText(file);
  // A code of a save that does not read would only be refused where it is taken.
  const SaveDocument::ReadResult read =
      text ? SaveDocument::Inspect(*text, SaveLimits::For(nullptr)) : SaveDocument::ReadResult{};
  if (!read.readable) {
    fmt::print(stderr, "export-save: {} does not read ({}); no code made\n", file.string(),
               text ? read.error : std::string("the file cannot be read"));
    return 1;
  }
  fmt::print("{}\n", SaveCode::Encode(*text));
  std::fflush(stdout);
  return 0;
}

int RunImportSave(const std::string& codeOrFile, const std::string& dataDir, const std::string& contentDir) {
  std::string code = codeOrFile;
  std::error_code ec;
  if (fs::is_regular_file(codeOrFile, ec)) {
    const std::optional<std::string> text = engine::Storage::ReadAllText(codeOrFile);
    if (!text) {
      fmt::print(stderr, "import-save: not imported: {} cannot be read\n", codeOrFile);
      return 1;
    }
    code = *text;
  }
  // The stages, maps and tower levels a save may hold are the game's content's, as on loading.
  const ContentResult content = LoadContent(ChooseContentFolder(contentDir));
  const SaveCodeImport::Checked checked = SaveCodeImport::Check(code, SaveLimits::For(content.config.get()));
  if (!checked.accepted) {
    fmt::print(stderr, "import-save: not imported: {}\n", checked.refusal);
    return 1;
  }
  fmt::print("The code holds:\n{}\n", SaveCodeImport::Summary(checked.profile));
  std::size_t fixes = 0;
  for (const SaveFinding& f : checked.findings) fixes += f.action != SaveFinding::Action::Keep;
  if (fixes > 0) fmt::print("{} value(s) a load fixes or ignores (check-save lists them)\n", fixes);

  const fs::path folder = dataDir.empty() ? PerUserFolder() : fs::path(dataDir);
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    fmt::print(stderr, "import-save: not imported: no folder {}\n", folder.string());
    return 1;
  }
  const fs::path savePath = folder / PlayerProfile::SAVE_NAME;
  std::optional<fs::path> kept;
  if (!SaveCodeImport::KeepCurrent(savePath, engine::WallClock::UtcNow(), &kept)) {
    fmt::print(stderr, "import-save: not imported: the save at {} could not be kept as a backup\n", savePath.string());
    return 1;
  }
  std::string why;
  if (!engine::Storage::WriteAllTextAtomic(savePath, checked.text, &why)) {
    fmt::print(stderr, "import-save: not imported: {} could not be written ({}); the save there is as it was\n",
               savePath.string(), why);
    return 1;
  }
  fmt::print("Imported into {}\n", savePath.string());
  if (kept) fmt::print("The save it replaced is kept as {}\n", kept->filename().string());
  std::fflush(stdout);
  return 0;
}

}  // namespace bastivor::app
