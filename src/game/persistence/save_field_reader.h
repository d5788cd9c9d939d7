// Reads one save document's keys into the fields of a profile through the engine's field reader,
// recording for each key whether it was kept, fixed (wrong type, out of range, missing: the field keeps
// its value, and the load warns) or ignored (unknown). Finish reports every key nobody asked for.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/field_reader.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/save_finding.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class SaveFieldReader {
 public:
  SaveFieldReader(const nlohmann::ordered_json& document, std::vector<SaveFinding>& findings);

  void Integer(const char* key, std::int64_t& field, std::int64_t min);
  void Integer32(const char* key, std::int32_t& field, std::int32_t min);
  // Finite and at least `min`.
  void Number(const char* key, double& field, double min);
  void Float(const char* key, float& field, float min);
  void Boolean(const char* key, bool& field);
  void Text(const char* key, std::string& field);
  void Text(const char* key, std::optional<std::string>& field);
  // "amount" and "totalGained" in place; the account keeps its type, cap and icon.
  void Currency(const char* key, CurrencyProfile& account);
  // Replaced by the stored array; an element that is not a string is dropped.
  void TextList(const char* key, std::vector<std::string>& field);
  // Replaced by the stored array; an entry with a key missing or wrong is dropped.
  void Towers(const char* key, std::vector<TowerProfile>& field);
  // Every key not read above, as ignored.
  void Finish();

 private:
  void Keep(std::string key, std::string detail);
  void Fix(std::string key, std::string detail);
  void Ignore(std::string key, std::string detail);

  engine::FieldReader<nlohmann::ordered_json> reader_;
  std::vector<SaveFinding>& findings_;
};

}  // namespace bastivor
