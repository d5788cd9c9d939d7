#include "game/persistence/save_backups.h"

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
  return b;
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
  std::string stamp = engine::FormatIsoUtc(now);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  fs::path target = Beside(savePath, ".corrupt-" + stamp);
  // Two bad files within one second must not meet under one name.
  for (int n = 2; engine::Storage::Exists(target); ++n) {
    target = Beside(savePath, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  if (!engine::Storage::Move(savePath, target)) return std::nullopt;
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
  std::vector<fs::path> moved;
  const std::string prefix = savePath.stem().string() + ".corrupt-";
  const std::string suffix = savePath.extension().string();
  std::error_code ec;
  const fs::path folder = savePath.has_parent_path() ? savePath.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (HasPrefixAndSuffix(entry.path().filename().string(), prefix, suffix)) moved.push_back(entry.path());
  }
  std::sort(moved.begin(), moved.end());
  return moved;
}

bool SaveBackups::StartSession(engine::UtcTimePoint now) {
  saveStamp_.reset();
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
      // A stamp that does not parse ages from now: late rather than early.
      saveStamp_ = onDisk.savedAt.value_or(now);
      engine::Storage::Copy(savePath_, SlotPath(savePath_, kPreviousSession));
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

bool SaveBackups::BeforeSave(engine::UtcTimePoint now) {
  if (!started_ && !StartSession(now)) return false;
  if (!saveStamp_) return true;
  // Each slot ages a candidate copy of an earlier save; once that copy is as old as the slot's age it
  // becomes the slot's backup (a rename) and the current file becomes the next candidate. So the 1h
  // backup is always at least an hour old, and a slot copies once per its age, not once per save.
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    std::optional<engine::UtcTimePoint>& candidate = candidates_[i];
    const fs::path candidatePath = CandidatePath(savePath_, kSlots[i].name);
    // A clock set back would hold a candidate from the future for as long as it went back.
    if (candidate && *candidate > now) candidate.reset();
    // In whole seconds: a candidate stamped in 1700 is centuries older than the clock's ticks can hold.
    if (candidate && engine::UnixSeconds(now) - engine::UnixSeconds(*candidate) >= kSlots[i].age.count()) {
      engine::Storage::Move(candidatePath, SlotPath(savePath_, kSlots[i].name));
      candidate.reset();
    }
    if (!candidate && engine::Storage::Copy(savePath_, candidatePath)) candidate = saveStamp_;
  }
  return true;
}

void SaveBackups::AfterSave(engine::UtcTimePoint savedAt) { saveStamp_ = savedAt; }

}  // namespace bastivor
