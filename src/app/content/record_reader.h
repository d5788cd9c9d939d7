// Reads the fields of one content record (a JSON object) into a record struct, through the engine's field
// reader. A field the data does not name keeps the record's default; a field with an unacceptable value is
// reported naming file, record and field, and also keeps its default, and any problem stops the load.
// Keys that no read asked for are reported when the reader goes away, so a misspelt field never passes.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/content/content_problem.h"
#include "engine/core/color.h"
#include "engine/data/field_reader.h"

namespace bastivor::app {

// The rules and names the engine's field reader checks, under the names content code has always used.
using NumberRule = engine::NumberRule;
using EnumNames = engine::EnumNames;

class RecordReader {
 public:
  // `value` must outlive the reader. A value that is not an object is reported at once.
  RecordReader(const nlohmann::json& value, std::string file, std::string record,
               std::vector<ContentProblem>& problems);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  bool IsObject() const { return reader_.IsObject(); }
  const std::string& File() const { return file_; }
  const std::string& Record() const { return record_; }
  // Whether the record names `key`; asking makes the key one this record knows.
  bool Has(std::string_view key);

  // Each returns true when the key was present and its value taken.
  bool Read(std::string_view key, double& out, NumberRule rule = {});
  bool Read(std::string_view key, float& out, NumberRule rule = {});
  bool Read(std::string_view key, std::int32_t& out, std::int64_t min);
  bool Read(std::string_view key, std::int64_t& out, std::int64_t min);
  // Counts that turn into memory or loops take an upper bound too.
  bool Read(std::string_view key, std::int32_t& out, std::int64_t min, std::int64_t max);
  bool Read(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max);
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, std::string& out);          // any text, empty included
  bool ReadRequired(std::string_view key, std::string& out);  // must be present and not empty
  bool Read(std::string_view key, engine::Color& out);        // [r, g, b] or [r, g, b, a], each 0..1
  bool Read(std::string_view key, std::vector<double>& out, NumberRule rule);
  bool Read(std::string_view key, std::vector<std::string>& out);  // every entry non-empty text
  bool Read(std::string_view key, std::vector<glm::vec3>& out);    // [x, y, z] positions
  bool ReadEnum(std::string_view key, std::int32_t& out, EnumNames names);
  bool ReadEnumList(std::string_view key, std::vector<std::int32_t>& out, EnumNames names);

  template <typename E>
  requires std::is_enum_v<E>
  bool Read(std::string_view key, E& out, EnumNames names) {
    auto value = static_cast<std::int32_t>(out);
    if (!ReadEnum(key, value, names)) return false;
    out = static_cast<E>(value);
    return true;
  }
  template <typename E>
  requires std::is_enum_v<E>
  bool Read(std::string_view key, std::vector<E>& out, EnumNames names) {
    std::vector<std::int32_t> values;
    if (!ReadEnumList(key, values, names)) return false;
    out.clear();
    for (auto v : values) out.push_back(static_cast<E>(v));
    return true;
  }

  // The array at `key`, each entry an object read by `visit` with its own reader. The entry's record is
  // labelled key[i], followed by its `idKey` value when it has one: towerTemplates[2] "frost".
  void ForEachRecord(std::string_view key, std::string_view idKey,
                     const std::function<void(RecordReader&, std::size_t)>& visit);
  // The object at `key` as a record of its own, labelled with the key.
  void ReadRecord(std::string_view key, const std::function<void(RecordReader&)>& visit);

  void Problem(std::string_view field, std::string message);
  // A finding of the engine reader, as a problem of this record.
  void Problem(const engine::FieldIssue& issue);

  // " (did you mean "x"?)" for the candidate nearest to a misspelt `word`, or nothing when none is close.
  static std::string Suggestion(std::string_view word, const std::vector<std::string>& candidates);

 private:
  // Takes what a read found into `out`, or reports why not; true when taken.
  template <typename T, typename U>
  bool Take(const engine::FieldRead<T>& read, U& out);
  template <typename T, typename U>
  bool Take(engine::FieldListRead<T>&& read, std::vector<U>& out);

  engine::FieldReader<nlohmann::json> reader_;
  std::string file_;
  std::string record_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace bastivor::app
