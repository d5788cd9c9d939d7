// Analytics: named custom events with a dictionary of parameters. Events never leave the machine:
// the desktop backend appends JSON lines to a file in the data folder, the recording backend keeps
// them in memory for tests. With no backend installed an event is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class Analytics {
 public:
  static void CustomEvent(const std::string& name, const AnalyticsParams& params = {});
  static void SetService(std::shared_ptr<AnalyticsService> service) { service_ = std::move(service); }
  static AnalyticsService* Service() { return service_.get(); }

 private:
  static inline std::shared_ptr<AnalyticsService> service_;
};

// One JSON object per line: {"event": name, "params": {...}, "time": "2026-12-22T18:48:09Z"}.
// Rotated as the log is: past `maxBytes` the file becomes analytics.1.jsonl (and that one .2), so
// years of play never fill the disk.
class FileAnalyticsService : public AnalyticsService {
 public:
  static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
  static constexpr std::size_t kMaxFiles = 2;

  explicit FileAnalyticsService(std::filesystem::path file, std::size_t maxBytes = kMaxFileBytes,
                                std::size_t maxFiles = kMaxFiles);
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::size_t maxBytes_;
  std::size_t maxFiles_;
  std::size_t size_ = 0;  // bytes in the file, counted rather than asked for on every event
};

class RecordingAnalyticsService : public AnalyticsService {
 public:
  struct Record {
    std::string name;
    AnalyticsParams params;
  };
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override {
    records.push_back({name, params});
  }
  std::size_t Count(const std::string& name) const;
  const Record* Last(const std::string& name) const;
  std::vector<Record> records;
};

}  // namespace engine
