/*
 * Reads typed fields from one JSON object, giving for each a value, an issue or neither. A read
 * looks up its key with Find, which also records it as known; a check then judges the type and the
 * rule, and Issue builds a refusal with the field's path. List reads put each entry through the
 * same checks as single fields. UnknownKeys reports what was never asked for, so it belongs after
 * the last read. The reader keeps pointers into the JSON, which must outlive it and stay unchanged
 * meanwhile.
 */
#include "engine/data/field_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/name_suggestion.h"

namespace engine {
namespace {

using Kind = FieldIssue::Kind;

// Narrowing a double beyond the float range is undefined, so it is refused before the cast.
bool FitsFloat(double value) {
  // The largest float is about 3.4e38, so 1e38 passes and 1e39 does not.
  return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Taken and Refused each fill exactly one side of the result. List depends on that: it
// dereferences the issue of an entry that has no value.
template <typename T>
FieldRead<T> Taken(T value) {
  return {std::move(value), std::nullopt};
}

template <typename T>
FieldRead<T> Refused(FieldIssue issue) {
  return {std::nullopt, std::move(issue)};
}

}  // namespace

// A value that is not an object is no error here: `object_` stays null, keyed reads find their
// fields absent and UnknownKeys returns nothing.
template <typename Json>
FieldReader<Json>::FieldReader(const Json& value, std::string path, BriefLength brief)
    : value_(&value), object_(value.is_object() ? &value : nullptr), path_(std::move(path)), brief_(brief) {}

template <typename Json>
std::string FieldReader<Json>::PathOf(std::string_view key) const {
  // An empty key stands for the value itself. At the root there is no leading dot: "amount" alone,
  // but "Gold.amount" under "Gold".
  if (key.empty()) return path_;
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Makes the text PathOf then treats as a key: "TowerProfiles" and 2 give "TowerProfiles[2]".
template <typename Json>
std::string FieldReader<Json>::Element(std::string_view key, std::size_t index) {
  return fmt::format("{}[{}]", key, index);
}

// Asking is enough to make a key known, since this goes through Find: a key merely tested for is
// not reported as unknown.
template <typename Json>
bool FieldReader<Json>::Has(std::string_view key) {
  return Find(key) != nullptr;
}

template <typename Json>
const Json* FieldReader<Json>::Find(std::string_view key) {
  // Recorded before the lookup, so an absent key is known too and can be suggested for a misspelt
  // one.
  if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
  if (!object_) return nullptr;
  const auto it = object_->find(key);
  // Null means absent. A key holding a JSON null is present, so a typed read refuses it instead of
  // treating it as missing.
  return it == object_->end() ? nullptr : &*it;
}

template <typename Json>
FieldIssue FieldReader<Json>::Issue(std::string_view key, std::size_t index, std::string expected, const Json& found,
                                    Kind kind) const {
  // `kWhole` in place of an index means the field itself is at fault, not one of its entries.
  const std::string path = index == kWhole ? PathOf(key) : PathOf(Element(key, index));
  return {kind, path, std::move(expected), Brief(found, brief_), TypeName(found), {}};
}

template <typename Json>
FieldIssue FieldReader<Json>::Refuse(std::string_view key, std::string expected, const Json& found, Kind kind) const {
  return Issue(key, kWhole, std::move(expected), found, kind);
}

template <typename Json>
FieldRead<double> FieldReader<Json>::CheckNumber(const Json& value, std::string_view key, std::size_t index,
                                                 NumberRule rule) const {
  const auto refused = [&](Kind kind) { return Refused<double>(Issue(key, index, rule.Describe(), value, kind)); };
  // Integers count as numbers, so 3 reads as 3.0; beyond 2^53 the conversion to double may round.
  if (!value.is_number()) return refused(Kind::WrongType);
  const double number = value.template get<double>();
  // Tested before the rule, so NaN and infinity are reported as such and not as out of range.
  if (!std::isfinite(number)) return refused(Kind::NotFinite);
  if (!rule.Accepts(number)) return refused(Kind::OutOfRange);
  return Taken(number);
}

template <typename Json>
FieldRead<double> FieldReader<Json>::Number(std::string_view key, NumberRule rule) {
  const Json* value = Find(key);
  if (!value) return {};
  return CheckNumber(*value, key, kWhole, rule);
}

template <typename Json>
FieldRead<float> FieldReader<Json>::Float(std::string_view key, NumberRule rule) {
  const auto wide = Number(key, rule);
  // Covers both other outcomes: a refusal passes its issue on, an absent field passes on an empty
  // one.
  if (!wide.value) return {std::nullopt, wide.issue};
  if (!FitsFloat(*wide.value)) {
    // Find cannot return null here, because Number has just read a value under this key.
    return Refused<float>(
        Refuse(key, rule.Describe() + " within the range of a 32-bit float", *Find(key), Kind::OutOfRange));
  }
  return Taken(static_cast<float>(*wide.value));
}

template <typename Json>
FieldRead<std::int64_t> FieldReader<Json>::Integer(std::string_view key, IntegerRule rule) {
  const Json* value = Find(key);
  if (!value) return {};
  const auto refused = [&](Kind kind) { return Refused<std::int64_t>(Refuse(key, rule.Describe(), *value, kind)); };
  std::int64_t whole = 0;
  // Must come first: the library's is_number_integer is also true for unsigned values, and reading
  // one above the signed maximum as signed would wrap it.
  if (value->is_number_unsigned()) {
    // Beyond the signed range the value cannot be in any rule's range.
    const auto u = value->template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return refused(Kind::OutOfRange);
    whole = static_cast<std::int64_t>(u);
  } else if (value->is_number_integer()) {
    whole = value->template get<std::int64_t>();
  } else if (value->is_number_float()) {
    // With whole decimals allowed, 3.0 reads as 3 and 3.5 is refused as not whole; without, both
    // are the wrong type.
    if (!rule.takesWholeDecimals) return refused(Kind::WrongType);
    const double d = value->template get<double>();
    // Infinity equals its own floor, so the second test alone would let it through to the cast.
    if (!std::isfinite(d) || d != std::floor(d)) return refused(Kind::NotWhole);
    // Past 9e18 a double no longer converts to a 64-bit integer safely.
    if (std::fabs(d) >= 9.0e18) return refused(Kind::OutOfRange);
    whole = static_cast<std::int64_t>(d);
  } else {
    return refused(Kind::WrongType);
  }
  if (!rule.Accepts(whole)) return refused(Kind::OutOfRange);
  return Taken(whole);
}

template <typename Json>
FieldRead<bool> FieldReader<Json>::Boolean(std::string_view key) {
  const Json* value = Find(key);
  if (!value) return {};
  // Nothing is converted: 1 and "true" are refused.
  if (!value->is_boolean()) return Refused<bool>(Refuse(key, "true or false", *value));
  return Taken(value->template get<bool>());
}

template <typename Json>
FieldRead<std::string> FieldReader<Json>::CheckText(const Json& value, std::string_view key, std::size_t index,
                                                    bool nonEmpty) const {
  const char* expected = nonEmpty ? "a non-empty text" : "a text";
  if (!value.is_string()) return Refused<std::string>(Issue(key, index, expected, value, Kind::WrongType));
  const auto& text = value.template get_ref<const std::string&>();
  // An empty text has the right type, so it breaks the rule and is not a type fault.
  if (nonEmpty && text.empty()) return Refused<std::string>(Issue(key, index, expected, value, Kind::OutOfRange));
  // Copies the text out of the JSON, so the result does not depend on the document.
  return Taken(text);
}

template <typename Json>
FieldRead<std::string> FieldReader<Json>::Text(std::string_view key) {
  const Json* value = Find(key);
  if (!value) return {};
  // An empty text is a value here, distinct from an absent field.
  return CheckText(*value, key, kWhole, false);
}

template <typename Json>
FieldRead<std::int32_t> FieldReader<Json>::CheckEnumeration(const Json& value, std::string_view key, std::size_t index,
                                                            EnumNames names) const {
  const auto refused = [&](Kind kind) {
    return Refused<std::int32_t>(Issue(key, index, EnumChoices(names), value, kind));
  };
  // A number is refused even when it would be a valid index, as the data must use names.
  if (!value.is_string()) return refused(Kind::WrongType);
  // Names match exactly, case included, and the value taken is the position in `names`.
  const auto named = EnumIndex(value.template get_ref<const std::string&>(), names);
  if (!named) return refused(Kind::OutOfRange);
  return Taken(*named);
}

template <typename Json>
FieldRead<std::int32_t> FieldReader<Json>::Enumeration(std::string_view key, EnumNames names) {
  const Json* value = Find(key);
  if (!value) return {};
  return CheckEnumeration(*value, key, kWhole, names);
}

template <typename Json>
FieldRead<const Json*> FieldReader<Json>::Array(std::string_view key, std::string_view expected) {
  const Json* value = Find(key);
  if (!value) return {};
  if (!value->is_array()) return Refused<const Json*>(Refuse(key, std::string(expected), *value));
  // The pointer leads into the caller's JSON, not to a copy. An empty array is taken like any
  // other.
  return Taken(value);
}

template <typename Json>
FieldRead<const Json*> FieldReader<Json>::Object(std::string_view key, std::string_view expected) {
  const Json* value = Find(key);
  if (!value) return {};
  if (!value->is_object()) return Refused<const Json*>(Refuse(key, std::string(expected), *value));
  // Only the type is checked. The keys inside are not looked at; a reader made with At can read
  // and check them.
  return Taken(value);
}

template <typename Json>
template <typename T, typename Check>
FieldListRead<T> FieldReader<Json>::List(std::string_view key, std::string_view expected, const Check& entry) {
  FieldListRead<T> list;
  const auto array = Array(key, expected);
  list.present = array.Present();
  list.issue = array.issue;
  // Ends here for an absent field and for one that is not a list; `present` and `issue`, set
  // above, tell them apart.
  if (!array.value) return list;
  const Json& items = **array.value;
  // A refused entry does not stop the rest: [1, "a", 3] read as numbers gives the values 1 and 3
  // and one refusal at index 1. Positions in `values` can therefore differ from those in the JSON.
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto read = entry(items[i], i);
    if (read.value) {
      list.values.push_back(std::move(*read.value));
    } else {
      list.refused.push_back(std::move(*read.issue));
    }
  }
  return list;
}

template <typename Json>
FieldListRead<double> FieldReader<Json>::Numbers(std::string_view key, NumberRule rule) {
  // The key and index go into the check so that a refusal names its entry, as in "key[1]".
  return List<double>(key, "a list of numbers",
                      [&](const Json& v, std::size_t i) { return CheckNumber(v, key, i, rule); });
}

template <typename Json>
FieldListRead<std::string> FieldReader<Json>::Texts(std::string_view key, bool nonEmpty) {
  return List<std::string>(key, "a list of texts",
                           [&](const Json& v, std::size_t i) { return CheckText(v, key, i, nonEmpty); });
}

template <typename Json>
FieldListRead<std::int32_t> FieldReader<Json>::Enumerations(std::string_view key, EnumNames names) {
  // This wording is for a field that is not a list; a bad entry is described by the choices alone.
  return List<std::int32_t>(key, "a list of " + EnumChoices(names),
                            [&](const Json& v, std::size_t i) { return CheckEnumeration(v, key, i, names); });
}

template <typename Json>
FieldReader<Json> FieldReader<Json>::At(std::string_view key, const Json& value) const {
  // The new reader keeps its own record of known keys, so unknown keys inside `value` have to be
  // asked of it, not of this one.
  return FieldReader(value, PathOf(key), brief_);
}

template <typename Json>
std::vector<FieldIssue> FieldReader<Json>::UnknownKeys() const {
  std::vector<FieldIssue> unknown;
  if (!object_) return unknown;
  std::vector<std::string> sorted;
  // Looks at this object's own keys only, without descending into nested values.
  for (const auto& item : object_->items()) {
    if (std::find(known_.begin(), known_.end(), item.key()) != known_.end()) continue;
    if (sorted.empty()) {
      // Sorted, so that a suggestion between equally near names does not depend on the order of reads.
      sorted = known_;
      std::sort(sorted.begin(), sorted.end());
    }
    FieldIssue issue{Kind::UnknownKey, PathOf(item.key()), {}, Brief(item.value(), brief_), TypeName(item.value()), {}};
    // With no near name the suggestion stays empty, and Message then says just "unknown field".
    issue.suggestion = NearestName(item.key(), sorted).value_or("");
    unknown.push_back(std::move(issue));
  }
  return unknown;
}

// The members are defined in this source file, so another JSON type needs its own instantiation
// here to link. The two differ in order: ordered_json lists unknown keys as they were inserted,
// json sorted by key.
template class FieldReader<nlohmann::json>;
template class FieldReader<nlohmann::ordered_json>;

}  // namespace engine
