// The persistent data folder and whole-file text reads and writes.
// Writes are atomic: the text goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the old file, so a crash or a full disk never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
 public:
  // Stand-ins for the disk's answers, so that tests show what a full or read-only disk does to the
  // game without needing one (nor root's leave to mount one).
  struct Faults {
    // Asked before each write of `bytes` to `path` (a file written, a copy's or a link's target, a
    // link costing 0): the errno the write fails with, or 0 to let it through.
    std::function<int(const std::filesystem::path& path, std::uintmax_t bytes)> beforeWrite;
    // The free bytes the disk reports; unset asks the disk.
    std::function<std::optional<std::uintmax_t>()> freeBytes;
  };
  static void InjectFaults(Faults faults) { faults_ = std::move(faults); }
  static void ClearFaults() { faults_ = {}; }

  // The folder every persistent file lives in. The app sets it at start-up (the platform's per-user
  // folder, or --data-dir); tests point it at a temporary folder.
  static const std::filesystem::path& DataFolder() { return folder_; }
  static bool SetDataFolder(const std::filesystem::path& folder);  // creates it; false and a log line on failure
  static std::filesystem::path PathFor(std::string_view fileName) { return folder_ / std::string(fileName); }

  static bool Exists(const std::filesystem::path& path);
  // The whole file, or nothing when it does not exist (quietly) or cannot be read, a folder
  // included (logged).
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  // Atomic replace; false and a log line when any step fails (the old file is then untouched), with
  // the reason ("No space left on device") in `why` when given.
  static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* why = nullptr);
  // Appends in one write, creating the file; false and a log line on failure.
  static bool AppendText(const std::filesystem::path& path, std::string_view text);
  // Renames, replacing `to`; across file systems it copies and then removes the source.
  // False and a log line on failure, with `from` still in place.
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
  // Replaces `to` atomically; false and a log line on failure, with `to` untouched.
  static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  // Removes the temporary files that a write cut short (a crash, a power cut) left in the data folder,
  // each with a log line; for start-up, before anything writes. Returns how many went.
  static std::size_t RemoveStaleTempFiles();
  // Shifts `path` to numbered copies as the log's rotation names them: analytics.jsonl becomes
  // analytics.1.jsonl, that one analytics.2.jsonl, and so on up to `keep`, the oldest dropped.
  // False, with a log line, when a rename fails.
  static bool Rotate(const std::filesystem::path& path, std::size_t keep);
  static std::filesystem::path NumberedPath(const std::filesystem::path& path, std::size_t n);
  // Gives `from`'s file a second name `to` (replacing it), costing no space: a file that is only ever
  // replaced by rename keeps its old contents under `to`. False, quietly, where the file system has
  // no links; the caller copies instead.
  static bool Link(const std::filesystem::path& from, const std::filesystem::path& to);
  // The bytes an ordinary writer may still use on the disk holding `folder`; none when it cannot tell.
  static std::optional<std::uintmax_t> FreeSpace(const std::filesystem::path& folder);

 private:
  // The injected fault for a write of `bytes` to `path`, 0 for none.
  static int WriteFault(const std::filesystem::path& path, std::uintmax_t bytes) {
    return faults_.beforeWrite ? faults_.beforeWrite(path, bytes) : 0;
  }

  static inline std::filesystem::path folder_ = ".";
  static inline Faults faults_;
};

}  // namespace engine
