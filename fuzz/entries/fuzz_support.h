// What the fuzz entries share: a log that stays quiet while an input runs, and scratch copies of the
// shipped content to put an input into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class LogSink;
}

namespace bastivor::fuzz {

// Drops every log line for its lifetime (the fuzzers would print thousands a second).
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  std::shared_ptr<engine::LogSink> sink_;
};

std::string Text(const std::uint8_t* data, std::size_t size);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// A fresh folder of this process under the system's scratch space, removed when the process ends.
std::filesystem::path ScratchFolder(const std::string& name);
// The game's content without its visual templates (loads stay headless and quick), copied once into
// `folder`.
void CopyShippedContent(const std::filesystem::path& folder);

// Loads the content with `file` (relative to the content folder) replaced by `text`, then puts the
// shipped file back.
void LoadWithFile(const std::string& file, const std::string& text);

}  // namespace bastivor::fuzz
