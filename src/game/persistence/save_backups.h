// The safety net around the save file. Keeps good saves beside it at spaced ages, so a fault noticed
// late can still be undone: each slot holds a save at least its age old (at most about twice that),
// and one copy holds the last save of the previous session. Backups are copied after the save is
// written and only with room to spare, so a nearly full disk costs backups, never the save. Moves a
// save file that does not read aside, and copies one of a newer format aside before it is saved over.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utc_time.h"

namespace bastivor {

class SaveBackups {
 public:
  struct Slot {
    const char* name;
    std::chrono::seconds age;
  };
  static constexpr std::array<Slot, 3> kSlots{
      {{"1m", std::chrono::seconds(60)}, {"10m", std::chrono::seconds(600)}, {"1h", std::chrono::seconds(3600)}}};
  static constexpr const char* kPreviousSession = "previous-session";
  // A backup is copied only when the disk keeps at least this many saves' worth free after it.
  static constexpr std::uintmax_t kSavesOfRoomKept = 4;

  // One backup file as check-save and the loader's fallback see it.
  struct Backup {
    std::filesystem::path path;
    bool readable = false;
    std::string error;                            // why it does not read
    std::optional<std::string> lastLoginTime;     // as stored
    std::optional<engine::UtcTimePoint> savedAt;  // the stamp, when it parses
    std::int64_t currentLevel = 0;
    double gold = 0;
    std::int32_t dataVersion = 0;
  };

  explicit SaveBackups(std::filesystem::path savePath);
  const std::filesystem::path& SavePath() const { return savePath_; }

  // Call before a save of `saveBytes` made at `now` replaces the file. The first call of a session
  // keeps the file on disk as the previous-session backup (room allowing), moves an unreadable file
  // aside and copies a newer format's file aside. False when such a file is in the way and cannot be
  // moved or copied: the save must not replace it.
  bool BeforeSave(engine::UtcTimePoint now, std::uintmax_t saveBytes);
  // Call once the file holds the save stamped `savedAt`: copies what is due into the slots, each only
  // with room to spare (a skip is logged once until a copy succeeds again).
  void AfterSave(engine::UtcTimePoint savedAt, std::uintmax_t saveBytes);

  // gamesave.backup-1m.json; its candidate, still ageing, is gamesave.backup-1m.next.json.
  static std::filesystem::path SlotPath(const std::filesystem::path& savePath, std::string_view slot);
  static std::filesystem::path CandidatePath(const std::filesystem::path& savePath, std::string_view slot);
  // Renames the file to gamesave.corrupt-20261222T184809Z.json (a name no file has yet); the new path,
  // or none when it could not be moved (logged).
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& savePath,
                                                        engine::UtcTimePoint now);
  // Every backup beside the save file: readable ones newest first, then those that do not read.
  static std::vector<Backup> List(const std::filesystem::path& savePath);
  // Copies the file to gamesave.newer-v99-20261222T184809Z.json (a name no file has yet); the new path,
  // or none when it could not be copied (logged).
  static std::optional<std::filesystem::path> CopyNewerAside(const std::filesystem::path& savePath,
                                                             std::int32_t dataVersion, engine::UtcTimePoint now);
  // Files moved aside by earlier loads (unreadable), oldest first.
  static std::vector<std::filesystem::path> ListMovedAside(const std::filesystem::path& savePath);
  // Saves of a newer format copied aside before this version saved over them, oldest first.
  static std::vector<std::filesystem::path> ListNewerCopies(const std::filesystem::path& savePath);

 private:
  bool StartSession(engine::UtcTimePoint now, std::uintmax_t saveBytes);
  // Whether a copy of `bytes` leaves the save room to spare; logs a skip of `what` once when not.
  bool HasRoomFor(std::uintmax_t bytes, std::uintmax_t saveBytes, const std::filesystem::path& what);

  std::filesystem::path savePath_;
  bool started_ = false;
  // The stamp of each slot's candidate; none when it has no usable one.
  std::array<std::optional<engine::UtcTimePoint>, kSlots.size()> candidates_{};
  // A skipped backup was logged; quiet until a backup is copied again.
  bool skipLogged_ = false;
};

}  // namespace bastivor
