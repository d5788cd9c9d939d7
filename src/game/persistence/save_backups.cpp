#include "game/persistence/save_backups.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_document.h"

namespace bastivor {
namespace fs = std::filesystem;
namespace {

fs::path Beside(const fs::path& savePath, std::string_view middle) {
  return savePath.parent_path() / (savePath.stem().string() + std::string(middle) + savePath.extension().string());
}

bool HasPrefixAndSuffix(const std::string& name, const std::string& prefix, const std::string& suffix) {
  return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

SaveBackups::Backup ReadBackup(const fs::path& path) {
  SaveBackups::Backup b;
  b.path = path;
  const std::optional<std::string> text = engine::Storage::ReadAllText(path);
  if (!text) {
    b.error = "cannot be read";
    return b;
  }
  PlayerProfile profile;
  const SaveDocument::ReadResult result = SaveDocument::Read(*text, profile);
  b.readable = result.readable;
  b.error = result.error;
  if (!b.readable) return b;
  b.lastLoginTime = profile.lastLoginTime;
  if (profile.lastLoginTime) b.savedAt = engine::ParseUtcStamp(*profile.lastLoginTime);
  b.currentLevel = profile.currentLevel;
  b.gold = profile.Gold.Amount();
  b.dataVersion = profile.DataVersion;
  return b;
}

// gamesave<middle>20261222T184809Z.json, or with -2, -3 ... when that name is taken.
fs::path FreeNameBeside(const fs::path& savePath, const std::string& middle, engine::UtcTimePoint now) {
  std::string stamp = engine::FormatIsoUtc(now);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  fs::path target = Beside(savePath, middle + stamp);
  // Two files within one second must not meet under one name.
  for (int n = 2; engine::Storage::Exists(target); ++n) {
    target = Beside(savePath, middle + stamp + "-" + std::to_string(n));
  }
  return target;
}

std::vector<fs::path> ListBeside(const fs::path& savePath, const std::string& middle) {
  std::vector<fs::path> found;
  const std::string prefix = savePath.stem().string() + middle;
  const std::string suffix = savePath.extension().string();
  std::error_code ec;
  const fs::path folder = savePath.has_parent_path() ? savePath.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (HasPrefixAndSuffix(entry.path().filename().string(), prefix, suffix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

}  // namespace

SaveBackups::SaveBackups(fs::path savePath) : savePath_(std::move(savePath)) {}

fs::path SaveBackups::SlotPath(const fs::path& savePath, std::string_view slot) {
  return Beside(savePath, ".backup-" + std::string(slot));
}

fs::path SaveBackups::CandidatePath(const fs::path& savePath, std::string_view slot) {
  return Beside(savePath, ".backup-" + std::string(slot) + ".next");
}

std::optional<fs::path> SaveBackups::MoveAside(const fs::path& savePath, engine::UtcTimePoint now) {
  const fs::path target = FreeNameBeside(savePath, ".corrupt-", now);
  if (!engine::Storage::Move(savePath, target)) return std::nullopt;
  return target;
}

std::optional<fs::path> SaveBackups::CopyNewerAside(const fs::path& savePath, std::int32_t dataVersion,
                                                    engine::UtcTimePoint now) {
  const fs::path target = FreeNameBeside(savePath, fmt::format(".newer-v{}-", dataVersion), now);
  if (!engine::Storage::Copy(savePath, target)) return std::nullopt;
  return target;
}

std::vector<SaveBackups::Backup> SaveBackups::List(const fs::path& savePath) {
  std::vector<Backup> backups;
  const std::string prefix = savePath.stem().string() + ".backup-";
  const std::string suffix = savePath.extension().string();
  std::error_code ec;
  const fs::path folder = savePath.has_parent_path() ? savePath.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || !HasPrefixAndSuffix(entry.path().filename().string(), prefix, suffix)) continue;
    backups.push_back(ReadBackup(entry.path()));
  }
  // Readable first, newest stamp first; a readable file whose stamp does not parse goes after those that do.
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    if (a.readable != b.readable) return a.readable;
    if (a.savedAt.has_value() != b.savedAt.has_value()) return a.savedAt.has_value();
    if (a.savedAt && *a.savedAt != *b.savedAt) return *a.savedAt > *b.savedAt;
    return a.path.filename() < b.path.filename();
  });
  return backups;
}

std::vector<fs::path> SaveBackups::ListMovedAside(const fs::path& savePath) {
  return ListBeside(savePath, ".corrupt-");
}

std::vector<fs::path> SaveBackups::ListNewerCopies(const fs::path& savePath) {
  return ListBeside(savePath, ".newer-v");
}

bool SaveBackups::HasRoomFor(std::uintmax_t bytes, std::uintmax_t saveBytes, const fs::path& what) {
  const fs::path folder = savePath_.has_parent_path() ? savePath_.parent_path() : fs::path(".");
  const std::optional<std::uintmax_t> free = engine::Storage::FreeSpace(folder);
  // A disk that cannot say gets the copy tried: a copy that fails leaves nothing behind.
  if (!free || *free >= bytes + kSavesOfRoomKept * saveBytes) return true;
  if (!skipLogged_) {
    engine::Log::Warning(
        "Backup {0} skipped: {1} bytes free, and the save ({2} bytes) keeps room for {3} of itself; the save "
        "itself is written. Backups resume once the disk has room.",
        what.filename().string(), *free, saveBytes, kSavesOfRoomKept);
    skipLogged_ = true;
  }
  return false;
}

bool SaveBackups::StartSession(engine::UtcTimePoint now, std::uintmax_t saveBytes) {
  if (engine::Storage::Exists(savePath_)) {
    const Backup onDisk = ReadBackup(savePath_);
    if (!onDisk.readable) {
      // Normally the load has done this already; a save must never be what destroys a file.
      const auto moved = MoveAside(savePath_, now);
      if (!moved) {
        engine::Log::Error("Game not saved ({0}): the file there does not read ({1}) and could not be moved aside",
                           savePath_.string(), onDisk.error);
        return false;
      }
      engine::Log::Warning("Save file {0} did not read ({1}); moved aside to {2}", savePath_.string(), onDisk.error,
                           moved->filename().string());
    } else {
      if (onDisk.dataVersion > PlayerProfile::CurrentDataVersion) {
        // A later version of the game wrote it; today's format would lose what that version added.
        const auto copied = CopyNewerAside(savePath_, onDisk.dataVersion, now);
        if (!copied) {
          engine::Log::Error(
              "Game not saved ({0}): it is a save of DataVersion {1}, newer than this game's {2}, and "
              "could not be copied aside before saving over it",
              savePath_.string(), onDisk.dataVersion, PlayerProfile::CurrentDataVersion);
          return false;
        }
        engine::Log::Warning(
            "Save file {0} is of DataVersion {1}, newer than this game's {2}: copied aside to {3} "
            "before saving over it in this game's format",
            savePath_.string(), onDisk.dataVersion, PlayerProfile::CurrentDataVersion, copied->filename().string());
      }
      // The last save of the previous session is about to be replaced, so it is kept now: a copy with
      // room to spare, else a second name for the same file, which costs no space at all.
      const fs::path previous = SlotPath(savePath_, kPreviousSession);
      if (!(HasRoomFor(SizeOf(savePath_), saveBytes, previous) && engine::Storage::Copy(savePath_, previous)) &&
          !engine::Storage::Link(savePath_, previous)) {
        engine::Log::Warning("Backup {0} not kept: no room to copy the previous session's save and no link possible",
                             previous.filename().string());
      }
    }
  }
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const fs::path candidate = CandidatePath(savePath_, kSlots[i].name);
    candidates_[i].reset();
    if (!engine::Storage::Exists(candidate)) continue;
    const Backup b = ReadBackup(candidate);
    if (b.readable && b.savedAt) candidates_[i] = b.savedAt;
  }
  started_ = true;
  return true;
}

bool SaveBackups::BeforeSave(engine::UtcTimePoint now, std::uintmax_t saveBytes) {
  return started_ || StartSession(now, saveBytes);
}

void SaveBackups::AfterSave(engine::UtcTimePoint savedAt, std::uintmax_t saveBytes) {
  // Each slot ages a candidate copy of an earlier save; once that copy is as old as the slot's age it
  // becomes the slot's backup (a rename) and the save just written becomes the next candidate. So the
  // 1h backup is always at least an hour old, and a slot copies once per its age, not once per save.
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    std::optional<engine::UtcTimePoint>& candidate = candidates_[i];
    const fs::path candidatePath = CandidatePath(savePath_, kSlots[i].name);
    // A clock set back would hold a candidate from the future for as long as it went back.
    if (candidate && *candidate > savedAt) candidate.reset();
    // In whole seconds: a candidate stamped in 1700 is centuries older than the clock's ticks can hold.
    if (candidate && engine::UnixSeconds(savedAt) - engine::UnixSeconds(*candidate) >= kSlots[i].age.count()) {
      engine::Storage::Move(candidatePath, SlotPath(savePath_, kSlots[i].name));
      candidate.reset();
    }
    if (candidate || !HasRoomFor(saveBytes, saveBytes, candidatePath)) continue;
    if (engine::Storage::Copy(savePath_, candidatePath)) {
      candidate = savedAt;
      skipLogged_ = false;
    }
  }
}

}  // namespace bastivor
