#include "engine/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::vector<std::shared_ptr<LogSink>>& Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}

// The save writer logs from its own thread: the list is guarded by one lock, and the sinks see one
// line at a time by another, so a sink needs no lock of its own.
std::mutex& SinksMutex() {
  static std::mutex m;
  return m;
}

std::mutex& WriteMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::shared_ptr<LogSink>> SinksSnapshot() {
  std::lock_guard lock(SinksMutex());
  return Sinks();
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Info:
      break;
  }
  return spdlog::level::info;
}

class SpdlogSink : public LogSink {
 public:
  explicit SpdlogSink(const LogOutputOptions& options) {
    std::vector<spdlog::sink_ptr> sinks;
    if (options.toStderr) {
      auto err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
      err->set_level(ToSpd(options.stderrLevel));
      sinks.push_back(err);
    }
    if (!options.file.empty()) {
      try {
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(options.file.string(),
                                                                               options.maxFileBytes, options.maxFiles));
      } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "log: cannot open log file %s: %s\n", options.file.string().c_str(), e.what());
      }
    }
    logger_ = std::make_shared<spdlog::logger>("bastivor", sinks.begin(), sinks.end());
    logger_->set_level(spdlog::level::trace);
    logger_->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Every line reaches the file at once: the lines before a crash are the ones that matter.
    logger_->flush_on(spdlog::level::trace);
  }
  ~SpdlogSink() override { logger_->flush(); }

  void Write(LogLevel level, std::string_view message) override { logger_->log(ToSpd(level), message); }

 private:
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // A sink that logs while writing would recurse without end; such lines go straight to stderr.
  thread_local int depth = 0;
  // Copy: a sink may add or remove sinks while writing.
  const auto snapshot = depth > 0 ? std::vector<std::shared_ptr<LogSink>>{} : SinksSnapshot();
  if (snapshot.empty()) {
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
    return;
  }
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } guard;
  std::lock_guard lock(WriteMutex());
  for (auto& sink : snapshot) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(SinksMutex());
  Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(SinksMutex());
  std::erase(Sinks(), sink);
}

void Log::ClearSinks() {
  std::lock_guard lock(SinksMutex());
  Sinks().clear();
}

std::size_t Log::SinkCount() {
  std::lock_guard lock(SinksMutex());
  return Sinks().size();
}

std::shared_ptr<LogSink> MakeSpdlogSink(const LogOutputOptions& options) {
  return std::make_shared<SpdlogSink>(options);
}

LogCapture::LogCapture() {
  // A non-owning handle to this object, registered for its lifetime.
  self_ = std::shared_ptr<LogSink>(this, [](LogSink*) {});
  Log::AddSink(self_);
}

LogCapture::~LogCapture() { Log::RemoveSink(self_); }

void LogCapture::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsWarning(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level != LogLevel::Info && l.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
