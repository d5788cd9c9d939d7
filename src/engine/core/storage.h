// The persistent data folder and whole-file text reads and writes.
// Writes are atomic: the text goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the old file, so a crash or a full disk never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
 public:
  // The folder every persistent file lives in. The app sets it at start-up (the platform's per-user
  // folder, or --data-dir); tests point it at a temporary folder.
  static const std::filesystem::path& DataFolder() { return folder_; }
  static bool SetDataFolder(const std::filesystem::path& folder);  // creates it; false and a log line on failure
  static std::filesystem::path PathFor(std::string_view fileName) { return folder_ / std::string(fileName); }

  static bool Exists(const std::filesystem::path& path);
  // The whole file, or nothing when it does not exist (quietly) or cannot be read, a folder
  // included (logged).
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  // Atomic replace; false and a log line when any step fails (the old file is then untouched).
  static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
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

 private:
  static inline std::filesystem::path folder_ = ".";
};

}  // namespace engine
