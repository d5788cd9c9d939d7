/*
 * Sends named events to the installed service and implements the file and in-memory backends. The
 * file backend turns each event into one line of JSON, rotates the file when that line would not
 * fit, then appends it. It keeps a running byte count in size_, which is read from disk once, in
 * the constructor.
 */
#include "engine/services/analytics.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_writer.h"
#include "engine/core/storage.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"

namespace engine {

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  if (service_) service_->CustomEvent(name, params);
}

FileAnalyticsService::FileAnalyticsService(std::filesystem::path file, std::size_t maxBytes, std::size_t maxFiles)
    : file_(std::move(file)), maxBytes_(maxBytes), maxFiles_(maxFiles) {
  // With an error code file_size does not throw; a file that is missing or cannot be measured
  // counts as 0 bytes.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : static_cast<std::size_t>(size);
}

void FileAnalyticsService::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["event"] = name;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& entry : params) {
    // A named reference rather than a structured binding: clang 14 cannot capture bindings in lambdas.
    const std::string& key = entry.first;
    std::visit(
        [&, key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, double>) {
            // JSON has no infinity or NaN; keep the value readable rather than writing null.
            if (std::isfinite(v))
              values[key] = v;
            else
              values[key] = std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
          } else {
            values[key] = v;
          }
        },
        entry.second);
  }
  line["params"] = std::move(values);
  line["time"] = FormatIsoUtc(WallClock::UtcNow());
  // Replace bad UTF-8 in names or values instead of letting the writer throw.
  const std::string text = JsonText(line, -1) + "\n";
  // The check comes before the append: with a limit of 100, a size of 90 and a 20-byte line, 110 >
  // 100 rotates and the line opens a fresh file. An empty file is not rotated, so a line longer
  // than the limit is still written. If Rotate returns false the count stays and the next event
  // that does not fit tries again.
  if (size_ > 0 && size_ + text.size() > maxBytes_ && Storage::Rotate(file_, maxFiles_)) size_ = 0;
  if (Storage::AppendText(file_, text)) size_ += text.size();
}

std::size_t RecordingAnalyticsService::Count(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.name == name; }));
}

const RecordingAnalyticsService::Record* RecordingAnalyticsService::Last(const std::string& name) const {
  // Searches from the newest record back. The pointer goes into `records`, so it may dangle once
  // another event is recorded.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace engine
