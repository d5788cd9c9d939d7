/*
 * Keeps one set of options in a function-local optional that Current() fills from the file on
 * first use. Each setter edits that set and ends in Changed(), which applies it, writes the file
 * and raises OnChanged. Reading is forgiving field by field: Parse starts from the defaults, and
 * each Read helper overwrites its field only with an acceptable value. Text that is not a JSON
 * object fails as a whole, and Load then moves the file aside.
 */
#include "game/persistence/device_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/tween/motion.h"
#include "engine/ui/text.h"

namespace bastivor {

namespace {

constexpr const char* kSixtyKey = "sixtyFramesPerSecond";
constexpr const char* kNotationKey = "numberNotation";
constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kEffectsKey = "effectsVolume";
constexpr const char* kTextSizeKey = "textSize";
constexpr const char* kMotionKey = "reducedMotion";
// A key missing from this list would be treated as unknown by Parse, kept in otherFields as well,
// and written back by Save over the current value.
constexpr const char* kKnownKeys[] = {kSixtyKey, kNotationKey, kMusicKey, kEffectsKey, kTextSizeKey, kMotionKey};

// An empty optional means "not loaded yet", which is how Forget() makes the next Current() read
// the file again.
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

void Refuse(const char* key, const nlohmann::json& value, std::string_view expected, std::string_view kept) {
  engine::Log::Warning("{}: field \"{}\" is {}, not {}; keeping {}", DeviceSettings::FILE_NAME, key,
                       engine::JsonBrief(value, 40), expected, kept);
}

void ReadBool(const nlohmann::json& root, const char* key, bool& field, std::string_view kept) {
  const auto it = root.find(key);
  if (it == root.end()) return;
  if (it->is_boolean()) {
    field = it->get<bool>();
  } else {
    Refuse(key, *it, "true or false", kept);
  }
}

void ReadVolume(const nlohmann::json& root, const char* key, int& field) {
  const auto it = root.find(key);
  if (it == root.end()) return;
  // A value that is not a number becomes -1 and so falls into the same refusal as one out of
  // range. The range is checked before rounding: 99.6 is stored as 100, but 100.4 is refused.
  const double v = it->is_number() ? it->get<double>() : -1.0;
  if (v >= 0 && v <= 100) {
    field = static_cast<int>(std::lround(v));
  } else {
    Refuse(key, *it, "a percentage from 0 to 100", std::to_string(field));
  }
}

void ReadTextSize(const nlohmann::json& root, int& field) {
  const auto it = root.find(kTextSizeKey);
  if (it == root.end()) return;
  // Only a JSON integer is considered, so 125 is accepted while 125.0 and "125" are refused.
  const std::optional<int> size =
      it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::optional<int>(std::nullopt);
  const auto* sizes = std::begin(DeviceSettings::kTextSizes);
  if (size && std::find(sizes, std::end(DeviceSettings::kTextSizes), *size) != std::end(DeviceSettings::kTextSizes)) {
    field = *size;
  } else {
    Refuse(kTextSizeKey, *it, "100, 125 or 150", std::to_string(field));
  }
}

void ReadNotation(const nlohmann::json& root, Notation& field) {
  const auto it = root.find(kNotationKey);
  if (it == root.end()) return;
  const std::optional<Notation> read =
      it->is_string() ? NumberNotation::FromName(it->get<std::string>()) : std::optional<Notation>();
  if (read) {
    field = *read;
  } else {
    Refuse(kNotationKey, *it, "\"letters\", \"scientific\" or \"engineering\"",
           std::string(NumberNotation::Name(field)));
  }
}

// Applies before raising OnChanged, so listeners already see the new notation, text scale and
// motion. With `write` false nothing is saved and the result is true, since no write failed.
bool Changed(bool write = true) {
  DeviceSettings& settings = DeviceSettings::Current();
  settings.Apply();
  const bool saved = !write || settings.Save();
  DeviceSettings::OnChanged.Raise();
  return saved;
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
  // Once the file is out of the way, the next Save() cannot replace it with defaults.
  MoveAside(path);
  return settings;
}

std::optional<DeviceSettings> DeviceSettings::Parse(std::string_view text, std::string& problem) {
  const engine::JsonParse<nlohmann::json> parsed = engine::ParseJsonLimited<nlohmann::json>(text);
  // Nesting past the parser's limit reports the parser's own message; other failures share the
  // plain one below.
  if (parsed.tooDeep) {
    problem = parsed.error;
    return std::nullopt;
  }
  const nlohmann::json& root = parsed.value;
  if (!parsed.Ok() || !root.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  // The fields hold their defaults here, so a helper that refuses a value leaves the default
  // standing.
  DeviceSettings settings;
  ReadBool(root, kSixtyKey, settings.sixtyFramesPerSecond, "60 frames a second");
  ReadNotation(root, settings.notation);
  ReadVolume(root, kMusicKey, settings.musicVolume);
  ReadVolume(root, kEffectsKey, settings.effectsVolume);
  ReadTextSize(root, settings.textSize);
  ReadBool(root, kMotionKey, settings.reducedMotion, "full motion");
  for (const auto& [key, value] : root.items()) {
    if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) == std::end(kKnownKeys)) {
      // Kept as JSON text, so a value of whatever shape, nested ones included, can be held without
      // understanding it.
      settings.otherFields.emplace_back(key, value.dump());
    }
  }
  return settings;
}

bool DeviceSettings::Save() const {
  // The ordered form keeps keys in the order they are added: the known ones first, then the
  // others.
  nlohmann::ordered_json root;
  root[kSixtyKey] = sixtyFramesPerSecond;
  root[kNotationKey] = std::string(NumberNotation::Name(notation));
  root[kMusicKey] = musicVolume;
  root[kEffectsKey] = effectsVolume;
  root[kTextSizeKey] = textSize;
  root[kMotionKey] = reducedMotion;
  // With exceptions off, text that does not parse gives a discarded value instead of throwing out
  // of Save().
  for (const auto& [key, text] : otherFields) root[key] = nlohmann::ordered_json::parse(text, nullptr, false);
  return engine::Storage::WriteAllTextAtomic(engine::Storage::PathFor(FILE_NAME), root.dump(2) + "\n");
}

void DeviceSettings::Apply() const {
  NumberNotation::SetInUse(notation);
  engine::Text::SetTextScale(TextScale());
  engine::Motion::SetReduced(reducedMotion);
}

DeviceSettings& DeviceSettings::Current() {
  std::optional<DeviceSettings>& settings = InUse();
  if (!settings) {
    settings = Load();
    // Applied once on loading, so the interface follows the file before an option is changed.
    settings->Apply();
  }
  return *settings;
}

void DeviceSettings::Forget() {
  InUse().reset();
  // Applied from a temporary and not stored: storing it would stop Current() from loading the
  // file.
  DeviceSettings().Apply();
}

bool DeviceSettings::SetSixtyFramesPerSecond(bool on) {
  // Current() loads the file first if need be, so the write that follows carries the other options
  // along instead of resetting them.
  Current().sixtyFramesPerSecond = on;
  return Changed();
}

bool DeviceSettings::SetNotation(Notation notation) {
  Current().notation = notation;
  return Changed();
}

bool DeviceSettings::SetMusicVolume(int percent, bool write) {
  Current().musicVolume = std::clamp(percent, 0, 100);
  return Changed(write);
}

bool DeviceSettings::SetEffectsVolume(int percent, bool write) {
  Current().effectsVolume = std::clamp(percent, 0, 100);
  return Changed(write);
}

bool DeviceSettings::SetTextSize(int percent) {
  int best = kTextSizes[0];
  for (const int size : kTextSizes) {
    // Compares distances: 112 is 12 from 100 and 13 from 125, so it gives 100, while 113 gives
    // 125. Values outside the list land on its nearest end.
    if (std::abs(size - percent) < std::abs(best - percent)) best = size;
  }
  Current().textSize = best;
  return Changed();
}

bool DeviceSettings::SetReducedMotion(bool on) {
  Current().reducedMotion = on;
  return Changed();
}

}  // namespace bastivor
