// The engine's log: plain lines, warnings and errors, fanned out to the installed sinks.
// With no sink installed, lines go to stderr, so nothing is lost before the app configures logging.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <typename... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <typename... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <typename... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
  static std::size_t SinkCount();
};

// stderr (at or above a level) and a size-rotated file, through spdlog.
struct LogOutputOptions {
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
  std::filesystem::path file;  // empty: no file
  std::size_t maxFileBytes = 2 * 1024 * 1024;
  std::size_t maxFiles = 2;
};
std::shared_ptr<LogSink> MakeSpdlogSink(const LogOutputOptions& options);

// Collects every line while alive; for tests. Safe to read while the save writer's thread logs.
class LogCapture : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view message) override;
  // A copy: another thread may be adding lines.
  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;
  bool ContainsWarning(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::shared_ptr<LogSink> self_;
};

}  // namespace engine
