// Reads one save document's keys into the fields of a profile through the engine's field reader,
// recording for each key whether it was kept, fixed (wrong type, out of range, missing: the field keeps
// its value, or a value only too high is clamped, and the load warns) or ignored (unknown). Finish
// reports every key nobody asked for.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/field_reader.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/lifetime_stats.h"
#include "game/persistence/save_finding.h"
#include "game/persistence/save_limits.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class SaveFieldReader {
 public:
  SaveFieldReader(const nlohmann::ordered_json& document, std::vector<SaveFinding>& findings);

  // Within [min, max]. Outside, the field keeps its value; but with `clampedTo` named (the limit's
  // name in messages), a value above `max` becomes `max`, keeping as much of the player's progress as
  // the game allows.
  void Integer(const char* key, std::int64_t& field, std::int64_t min, std::int64_t max,
               const char* clampedTo = nullptr);
  void Integer32(const char* key, std::int32_t& field, std::int32_t min, std::int32_t max);
  // Finite and within [min, max], as above.
  void Number(const char* key, double& field, double min, double max, const char* clampedTo = nullptr);
  void Float(const char* key, float& field, float min, float max, const char* clampedTo = nullptr);
  // A key already read that must not pass another key's value: above `max` it becomes `max` (fixed).
  void AtMost(const char* key, std::int64_t& field, std::int64_t max, const char* limit);
  void Boolean(const char* key, bool& field);
  void Text(const char* key, std::string& field);
  void Text(const char* key, std::optional<std::string>& field);
  // "amount" and "totalGained" in place, from 0 to the account's cap (above it: clamped to it); the
  // account keeps its type, cap and icon.
  void Currency(const char* key, CurrencyProfile& account);
  // Replaced by the stored array; an element that is not a string is dropped.
  void TextList(const char* key, std::vector<std::string>& field);
  // Replaced by the stored array; an entry with a key missing or wrong is dropped, and a level above
  // its type's last level is clamped to it.
  void Towers(const char* key, std::vector<TowerProfile>& field, const SaveLimits& limits);
  // Replaced by the stored array of [world, stage] pairs, worlds rising and at most `lastWorld`; an
  // entry otherwise is dropped, a stage above `lastStage` is clamped to it, and only the latest
  // LifetimeStats::kMostWorldsKept entries are kept.
  void WorldBests(const char* key, std::vector<LifetimeStats::WorldBest>& field, std::int64_t lastWorld,
                  std::int64_t lastStage);
  // A reader of the object under `key`, its keys named "key.name"; none when the key is missing (kept,
  // `whenMissing` saying what stands instead) or holds no object (fixed).
  std::optional<SaveFieldReader> Section(const char* key, const char* whenMissing);
  // Every key not read above, as ignored.
  void Finish();

 private:
  SaveFieldReader(engine::FieldReader<nlohmann::ordered_json> reader, std::vector<SaveFinding>& findings);
  void Keep(std::string key, std::string detail);
  void Fix(std::string key, std::string detail);
  void Ignore(std::string key, std::string detail);
  template <typename T>
  void Ranged(const char* key, T& field, const engine::FieldRead<T>& read, T min, T max, const char* clampedTo);

  engine::FieldReader<nlohmann::ordered_json> reader_;
  std::vector<SaveFinding>& findings_;
};

}  // namespace bastivor
