/*
 * Reads typed fields out of one JSON object and turns each refusal into a ContentProblem that
 * carries the file and record labels. The typed reads pass a key and a rule to the engine's field
 * reader, and Take then either stores the value or reports the issue. Colours and positions fetch
 * the raw array that way and check its entries here. Nested records get child readers that append
 * to the same problem list. That list is complete for a record only once its reader has been
 * destroyed, because unknown keys are reported at that point.
 */
#include "app/content/record_reader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/data/name_suggestion.h"

namespace bastivor::app {
using nlohmann::json;

namespace {

// A record's own fields are named relative to the record, which the problem names apart.
constexpr const char* kRecordPath = "";

// Shared by both refusals of a colour, the value that is no array and the array with wrong
// entries, so they read alike.
constexpr std::string_view kColour = "a colour [r, g, b] or [r, g, b, a] with each channel from 0 to 1";

}  // namespace

// The problem list is held by reference and must outlive the reader, whose destructor still writes
// to it. The object check sits in the body because Problem copies file_ and record_, which must be
// initialised by then. Construction succeeds even for a non-object, so callers ask IsObject before
// reading.
RecordReader::RecordReader(const json& value, std::string file, std::string record,
                           std::vector<ContentProblem>& problems)
    : reader_(value, kRecordPath), file_(std::move(file)), record_(std::move(record)), problems_(problems) {
  if (!reader_.IsObject()) Problem(reader_.Refuse("", "a record (a JSON object)", value));
}

// Reporting here rather than in an explicit call means no reader can forget to.
RecordReader::~RecordReader() {
  for (const auto& issue : reader_.UnknownKeys()) Problem(issue);
}

bool RecordReader::Has(std::string_view key) { return reader_.Has(key); }

void RecordReader::Problem(std::string_view field, std::string message) {
  problems_.push_back({file_, record_, std::string(field), std::move(message)});
}

void RecordReader::Problem(const engine::FieldIssue& issue) { Problem(issue.path, issue.Message()); }

// A read with neither issue nor value returns false silently, and `out` then keeps what it held.
// The cast does no range check, so the rule given to the engine must already confine the value to
// what U can hold.
template <typename T, typename U>
bool RecordReader::Take(const engine::FieldRead<T>& read, U& out) {
  if (read.issue) Problem(*read.issue);
  if (!read.value) return false;
  out = static_cast<U>(*read.value);
  return true;
}

// A list is taken whole or not at all, with every refused entry reported.
template <typename T, typename U>
bool RecordReader::Take(engine::FieldListRead<T>&& read, std::vector<U>& out) {
  if (read.issue) Problem(*read.issue);
  for (const auto& issue : read.refused) Problem(issue);
  if (!read.Whole()) return false;
  // The entries are moved out, which is why this overload takes the read as an rvalue: its values
  // are spent afterwards.
  out.assign(std::make_move_iterator(read.values.begin()), std::make_move_iterator(read.values.end()));
  return true;
}

bool RecordReader::Read(std::string_view key, double& out, NumberRule rule) {
  return Take(reader_.Number(key, rule), out);
}

bool RecordReader::Read(std::string_view key, float& out, NumberRule rule) {
  return Take(reader_.Float(key, rule), out);
}

bool RecordReader::Read(std::string_view key, std::int64_t& out, std::int64_t min) {
  return Take(reader_.Integer(key, engine::IntegerRule::AtLeast(min)), out);
}

// The upper bound keeps the cast in Take from changing the value: 3000000000 is refused instead of
// wrapping. `min` must itself fit in 32 bits.
bool RecordReader::Read(std::string_view key, std::int32_t& out, std::int64_t min) {
  return Take(reader_.Integer(key, engine::IntegerRule::Between(min, std::numeric_limits<std::int32_t>::max())), out);
}

// Both bounds must fit in 32 bits, since they are all that protects the narrowing in Take.
bool RecordReader::Read(std::string_view key, std::int32_t& out, std::int64_t min, std::int64_t max) {
  return Take(reader_.Integer(key, engine::IntegerRule::Between(min, max)), out);
}

bool RecordReader::Read(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max) {
  return Take(reader_.Integer(key, engine::IntegerRule::Between(min, max)), out);
}

bool RecordReader::Read(std::string_view key, bool& out) { return Take(reader_.Boolean(key), out); }

bool RecordReader::Read(std::string_view key, std::string& out) { return Take(reader_.Text(key), out); }

bool RecordReader::ReadRequired(std::string_view key, std::string& out) {
  if (!Has(key)) {
    Problem(key, "missing; this record needs a non-empty text here");
    return false;
  }
  // Read into a local first, because an empty text is accepted by Read and would otherwise replace
  // the default in `out`.
  std::string text;
  if (!Read(key, text)) return false;
  if (text.empty()) {
    Problem(key, "must not be empty");
    return false;
  }
  out = std::move(text);
  return true;
}

// `value` points into the caller's JSON and is not a copy. Three channels get an alpha of 1, so
// [1, 0.5, 0] becomes (1, 0.5, 0, 1).
bool RecordReader::Read(std::string_view key, engine::Color& out) {
  const json* value = nullptr;
  if (!Take(reader_.Array(key, kColour), value)) return false;
  const auto channel = [](const json& c) {
    // The type test must come first, as get<double>() throws on a value that is not a number.
    return c.is_number() && NumberRule::Between(0, 1).Accepts(c.get<double>());
  };
  if (value->size() < 3 || value->size() > 4 || !std::all_of(value->begin(), value->end(), channel)) {
    Problem(reader_.Refuse(key, std::string(kColour), *value));
    return false;
  }
  out = engine::Color{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                      value->size() == 4 ? (*value)[3].get<float>() : 1.f};
  return true;
}

bool RecordReader::Read(std::string_view key, std::vector<double>& out, NumberRule rule) {
  return Take(reader_.Numbers(key, rule), out);
}

bool RecordReader::Read(std::string_view key, std::vector<std::string>& out) {
  return Take(reader_.Texts(key, true), out);
}

// Goes on after a bad entry so that each one is reported, but stores nothing unless all are good:
// [[0,0,0],[1,2]] reports the second entry and leaves `out` alone. An empty array is taken as an
// empty list, so a minimum length is the caller's check.
bool RecordReader::Read(std::string_view key, std::vector<glm::vec3>& out) {
  const json* value = nullptr;
  if (!Take(reader_.Array(key, "a list of [x, y, z] positions"), value)) return false;
  std::vector<glm::vec3> points;
  bool ok = true;
  const auto coordinate = [](const json& c) {
    // Within the float range, so the narrowing below is defined.
    return c.is_number() && NumberRule::Between(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max())
                                .Accepts(c.get<double>());
  };
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    if (!entry.is_array() || entry.size() != 3 || !std::all_of(entry.begin(), entry.end(), coordinate)) {
      Problem(reader_.Refuse(reader_.Element(key, i), "a position [x, y, z] of three finite numbers", entry));
      ok = false;
      continue;
    }
    points.emplace_back(entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>());
  }
  if (ok) out = std::move(points);
  return ok;
}

bool RecordReader::ReadEnum(std::string_view key, std::int32_t& out, EnumNames names) {
  return Take(reader_.Enumeration(key, names), out);
}

bool RecordReader::ReadEnumList(std::string_view key, std::vector<std::int32_t>& out, EnumNames names) {
  return Take(reader_.Enumerations(key, names), out);
}

void RecordReader::ForEachRecord(std::string_view key, std::string_view idKey,
                                 const std::function<void(RecordReader&, std::size_t)>& visit) {
  const json* value = nullptr;
  if (!Take(reader_.Array(key, "a list of records"), value)) return;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    std::string label = reader_.Element(key, i);
    // The type checks let a malformed entry or id fall back to the bare index label. The label
    // must be finished here because the child reader takes it over.
    if (entry.is_object()) {
      const auto id = entry.find(idKey);
      if (id != entry.end() && id->is_string()) label += " \"" + id->get<std::string>() + "\"";
    }
    // Lives for one iteration, so an entry's unknown keys are reported right after its visit and
    // before the next entry. A non-object entry is reported by the constructor and skipped; `i`
    // stays the position in the array, so the indices visited may have gaps.
    RecordReader child(entry, file_, std::move(label), problems_);
    if (child.IsObject()) visit(child, i);
  }
}

// An absent key returns without a problem and without calling `visit`. The child's label is the
// key alone and does not include this record's label.
void RecordReader::ReadRecord(std::string_view key, const std::function<void(RecordReader&)>& visit) {
  const json* value = reader_.Find(key);
  if (!value) return;
  RecordReader child(*value, file_, std::string(key), problems_);
  if (child.IsObject()) visit(child);
}

std::string RecordReader::Suggestion(std::string_view word, const std::vector<std::string>& candidates) {
  return engine::DidYouMean(word, candidates);
}

}  // namespace bastivor::app
