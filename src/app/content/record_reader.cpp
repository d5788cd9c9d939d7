#include "app/content/record_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"

namespace bastivor::app {
using nlohmann::json;

namespace {

constexpr std::size_t kShownLength = 60;

// The offending value as the author wrote it, cut short when long.
std::string Shown(const json& value) {
  return engine::JsonBrief(value, kShownLength);
}

std::string FormatBound(double value) { return fmt::format("{}", value); }

// Narrowing a double beyond the float range is undefined, so it is refused before the cast.
bool FitsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<std::int64_t> WholeNumber(const json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    // 3.0 is a whole number too; designers' tools write it that way.
    const double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::string EnumChoices(EnumNames names) {
  std::string text = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += "\"" + std::string(names[i]) + "\"";
  }
  return text;
}

std::optional<std::int32_t> EnumValue(const json& value, EnumNames names) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// Edits between two words, ignoring case; swapping two neighbours counts as one edit, the commonest slip.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

bool NumberRule::Accepts(double value) const {
  if (!std::isfinite(value)) return false;
  if (minExclusive ? value <= min : value < min) return false;
  return value <= max;
}

std::string NumberRule::Describe() const {
  const bool hasMin = std::isfinite(min);
  const bool hasMax = std::isfinite(max);
  if (hasMin && hasMax) return "a number from " + FormatBound(min) + " to " + FormatBound(max);
  if (hasMin) return std::string("a number ") + (minExclusive ? "> " : "≥ ") + FormatBound(min);
  if (hasMax) return "a number ≤ " + FormatBound(max);
  return "a finite number";
}

RecordReader::RecordReader(const json& value, std::string file, std::string record,
                           std::vector<ContentProblem>& problems)
    : file_(std::move(file)), record_(std::move(record)), problems_(problems) {
  if (value.is_object()) {
    object_ = &value;
  } else {
    problems_.push_back({file_, record_, "", "expected a record (a JSON object), found " + Shown(value)});
  }
}

// Reporting here rather than in an explicit call means no reader can forget to.
RecordReader::~RecordReader() {
  if (!object_) return;
  const std::vector<std::string> known(known_.begin(), known_.end());
  for (const auto& item : object_->items()) {
    if (!known_.contains(item.key())) Problem(item.key(), "unknown field" + Suggestion(item.key(), known));
  }
}

bool RecordReader::Has(std::string_view key) {
  known_.emplace(key);
  return object_ && object_->find(key) != object_->end();
}

const json* RecordReader::Find(std::string_view key) {
  known_.emplace(key);
  if (!object_) return nullptr;
  const auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

void RecordReader::Problem(std::string_view field, std::string message) {
  problems_.push_back({file_, record_, std::string(field), std::move(message)});
}

void RecordReader::Expected(std::string_view key, std::string_view what, const json& found) {
  Problem(key, "expected " + std::string(what) + ", found " + Shown(found));
}

bool RecordReader::Read(std::string_view key, double& out, NumberRule rule) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_number() || !rule.Accepts(value->get<double>())) {
    Expected(key, rule.Describe(), *value);
    return false;
  }
  out = value->get<double>();
  return true;
}

bool RecordReader::Read(std::string_view key, float& out, NumberRule rule) {
  double wide = out;
  if (!Read(key, wide, rule)) return false;
  if (!FitsFloat(wide)) {
    Expected(key, rule.Describe() + " within the range of a 32-bit float", *Find(key));
    return false;
  }
  out = static_cast<float>(wide);
  return true;
}

bool RecordReader::Read(std::string_view key, std::int64_t& out, std::int64_t min) {
  const json* value = Find(key);
  if (!value) return false;
  const auto whole = WholeNumber(*value);
  if (!whole || *whole < min) {
    Expected(key, "a whole number ≥ " + std::to_string(min), *value);
    return false;
  }
  out = *whole;
  return true;
}

bool RecordReader::Read(std::string_view key, std::int32_t& out, std::int64_t min) {
  const json* value = Find(key);
  if (!value) return false;
  const auto whole = WholeNumber(*value);
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (!whole || *whole < min || *whole > kMax) {
    Expected(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(kMax), *value);
    return false;
  }
  out = static_cast<std::int32_t>(*whole);
  return true;
}

bool RecordReader::Read(std::string_view key, bool& out) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_boolean()) {
    Expected(key, "true or false", *value);
    return false;
  }
  out = value->get<bool>();
  return true;
}

bool RecordReader::Read(std::string_view key, std::string& out) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_string()) {
    Expected(key, "a text", *value);
    return false;
  }
  out = value->get<std::string>();
  return true;
}

bool RecordReader::ReadRequired(std::string_view key, std::string& out) {
  if (!Has(key)) {
    Problem(key, "missing; this record needs a non-empty text here");
    return false;
  }
  std::string text;
  if (!Read(key, text)) return false;
  if (text.empty()) {
    Problem(key, "must not be empty");
    return false;
  }
  out = std::move(text);
  return true;
}

bool RecordReader::Read(std::string_view key, engine::Color& out) {
  const json* value = Find(key);
  if (!value) return false;
  const auto channel = [](const json& c) {
    return c.is_number() && NumberRule::Between(0, 1).Accepts(c.get<double>());
  };
  if (!value->is_array() || value->size() < 3 || value->size() > 4 ||
      !std::all_of(value->begin(), value->end(), channel)) {
    Expected(key, "a colour [r, g, b] or [r, g, b, a] with each channel from 0 to 1", *value);
    return false;
  }
  out = engine::Color{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                      value->size() == 4 ? (*value)[3].get<float>() : 1.f};
  return true;
}

bool RecordReader::Read(std::string_view key, std::vector<double>& out, NumberRule rule) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_array()) {
    Expected(key, "a list of numbers", *value);
    return false;
  }
  std::vector<double> numbers;
  bool ok = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    if (!entry.is_number() || !rule.Accepts(entry.get<double>())) {
      Expected(fmt::format("{}[{}]", key, i), rule.Describe(), entry);
      ok = false;
      continue;
    }
    numbers.push_back(entry.get<double>());
  }
  if (ok) out = std::move(numbers);
  return ok;
}

bool RecordReader::Read(std::string_view key, std::vector<std::string>& out) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_array()) {
    Expected(key, "a list of texts", *value);
    return false;
  }
  std::vector<std::string> texts;
  bool ok = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
      Expected(fmt::format("{}[{}]", key, i), "a non-empty text", entry);
      ok = false;
      continue;
    }
    texts.push_back(entry.get<std::string>());
  }
  if (ok) out = std::move(texts);
  return ok;
}

bool RecordReader::Read(std::string_view key, std::vector<glm::vec3>& out) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_array()) {
    Expected(key, "a list of [x, y, z] positions", *value);
    return false;
  }
  std::vector<glm::vec3> points;
  bool ok = true;
  const auto coordinate = [](const json& c) { return c.is_number() && FitsFloat(c.get<double>()); };
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    if (!entry.is_array() || entry.size() != 3 || !std::all_of(entry.begin(), entry.end(), coordinate)) {
      Expected(fmt::format("{}[{}]", key, i), "a position [x, y, z] of three finite numbers", entry);
      ok = false;
      continue;
    }
    points.emplace_back(entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>());
  }
  if (ok) out = std::move(points);
  return ok;
}

bool RecordReader::ReadEnum(std::string_view key, std::int32_t& out, EnumNames names) {
  const json* value = Find(key);
  if (!value) return false;
  const auto parsed = EnumValue(*value, names);
  if (!parsed) {
    Expected(key, EnumChoices(names), *value);
    return false;
  }
  out = *parsed;
  return true;
}

bool RecordReader::ReadEnumList(std::string_view key, std::vector<std::int32_t>& out, EnumNames names) {
  const json* value = Find(key);
  if (!value) return false;
  if (!value->is_array()) {
    Expected(key, "a list of " + EnumChoices(names), *value);
    return false;
  }
  std::vector<std::int32_t> values;
  bool ok = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const auto parsed = EnumValue((*value)[i], names);
    if (!parsed) {
      Expected(fmt::format("{}[{}]", key, i), EnumChoices(names), (*value)[i]);
      ok = false;
      continue;
    }
    values.push_back(*parsed);
  }
  if (ok) out = std::move(values);
  return ok;
}

void RecordReader::ForEachRecord(std::string_view key, std::string_view idKey,
                                 const std::function<void(RecordReader&, std::size_t)>& visit) {
  const json* value = Find(key);
  if (!value) return;
  if (!value->is_array()) {
    Expected(key, "a list of records", *value);
    return;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    std::string label = fmt::format("{}[{}]", key, i);
    if (entry.is_object()) {
      const auto id = entry.find(idKey);
      if (id != entry.end() && id->is_string()) label += " \"" + id->get<std::string>() + "\"";
    }
    RecordReader child(entry, file_, std::move(label), problems_);
    if (child.IsObject()) visit(child, i);
  }
}

void RecordReader::ReadRecord(std::string_view key, const std::function<void(RecordReader&)>& visit) {
  const json* value = Find(key);
  if (!value) return;
  RecordReader child(*value, file_, std::string(key), problems_);
  if (child.IsObject()) visit(child);
}

std::string RecordReader::Suggestion(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  // Allow about one slip per three letters, and at least one.
  std::size_t bestDistance = std::max<std::size_t>(1, word.size() / 3) + 1;
  for (const auto& candidate : candidates) {
    const std::size_t d = EditDistance(word, candidate);
    if (d < bestDistance && candidate != word) {
      bestDistance = d;
      best = &candidate;
    }
  }
  return best ? " (did you mean \"" + *best + "\"?)" : "";
}

}  // namespace bastivor::app
