#include "game/persistence/device_settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"

namespace bastivor {

namespace {

constexpr const char* kSixtyKey = "sixtyFramesPerSecond";

std::optional<DeviceSettings>& InUse() {
  static std::optional<DeviceSettings> settings;
  return settings;
}

// Keeps the unreadable file for whoever wants to look at it, out of the way of the next write.
void MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  aside += ".unreadable";
  if (engine::Storage::Move(path, aside)) {
    engine::Log::Warning("Moved the unreadable {} aside to {}", path.filename().string(), aside.filename().string());
  }
}

}  // namespace

DeviceSettings DeviceSettings::Load() {
  DeviceSettings settings;
  const std::filesystem::path path = engine::Storage::PathFor(FILE_NAME);
  const std::optional<std::string> text = engine::Storage::ReadAllText(path);
  if (!text) return settings;
  std::string problem;
  if (std::optional<DeviceSettings> read = Parse(*text, problem)) return *read;
  engine::Log::Warning("{}: {}; using the default settings", FILE_NAME, problem);
  MoveAside(path);
  return settings;
}

std::optional<DeviceSettings> DeviceSettings::Parse(std::string_view text, std::string& problem) {
  const engine::JsonParse<nlohmann::json> parsed = engine::ParseJsonLimited<nlohmann::json>(text);
  if (parsed.tooDeep) {
    problem = parsed.error;
    return std::nullopt;
  }
  const nlohmann::json& root = parsed.value;
  if (!parsed.Ok() || !root.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  DeviceSettings settings;
  if (const auto it = root.find(kSixtyKey); it != root.end()) {
    if (it->is_boolean()) {
      settings.sixtyFramesPerSecond = it->get<bool>();
    } else {
      engine::Log::Warning("{}: field \"{}\" is {}, not true or false; keeping 60 frames a second", FILE_NAME,
                           kSixtyKey, engine::JsonBrief(*it, 40));
    }
  }
  return settings;
}

bool DeviceSettings::Save() const {
  nlohmann::ordered_json root;
  root[kSixtyKey] = sixtyFramesPerSecond;
  return engine::Storage::WriteAllTextAtomic(engine::Storage::PathFor(FILE_NAME), root.dump(2) + "\n");
}

DeviceSettings& DeviceSettings::Current() {
  std::optional<DeviceSettings>& settings = InUse();
  if (!settings) settings = Load();
  return *settings;
}

void DeviceSettings::Forget() { InUse().reset(); }

bool DeviceSettings::SetSixtyFramesPerSecond(bool on) {
  DeviceSettings& settings = Current();
  settings.sixtyFramesPerSecond = on;
  return settings.Save();
}

}  // namespace bastivor
