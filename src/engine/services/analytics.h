// Analytics: named custom events with a dictionary of parameters. Events never leave the machine:
// the desktop backend appends JSON lines to a file in the data folder, the recording backend keeps
// them in memory for tests. With no backend installed an event is dropped.
#pragma once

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
class FileAnalyticsService : public AnalyticsService {
 public:
  explicit FileAnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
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
