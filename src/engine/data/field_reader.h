// Reads the fields of one JSON object by key and type, checking each value against its rule and
// naming each field by its path ("Gold.amount", "towers[2].level"). It never changes a caller's data
// and never reports by itself: every read hands back the value or the issue, and UnknownKeys lists the
// keys no read asked for, so the content loader and the save loader each decide what a finding does.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/data/field_read.h"
#include "engine/data/integer_rule.h"
#include "engine/data/json_brief.h"
#include "engine/data/number_rule.h"

namespace engine {

// Instantiated for nlohmann::json (content) and nlohmann::ordered_json (saves, whose key order shows).
template <typename Json>
class FieldReader {
 public:
  // `value` must outlive the reader; `path` names it in issues ("" for a top-level document).
  FieldReader(const Json& value, std::string path, BriefLength brief = {});

  bool IsObject() const { return object_ != nullptr; }
  const Json& Value() const { return *value_; }
  const std::string& Path() const { return path_; }
  // The path of `key` in this object; an empty key is the object itself.
  std::string PathOf(std::string_view key) const;
  // "key[i]", the name of a list's entry.
  static std::string Element(std::string_view key, std::size_t index);

  // Whether the object names `key`; asking, like every read, makes `key` one this object knows.
  bool Has(std::string_view key);
  const Json* Find(std::string_view key);

  FieldRead<double> Number(std::string_view key, NumberRule rule = {});
  // A number that must also fit a 32-bit float.
  FieldRead<float> Float(std::string_view key, NumberRule rule = {});
  FieldRead<std::int64_t> Integer(std::string_view key, IntegerRule rule = {});
  FieldRead<bool> Boolean(std::string_view key);
  FieldRead<std::string> Text(std::string_view key);
  FieldRead<std::int32_t> Enumeration(std::string_view key, EnumNames names);
  // The raw array or object, for reads the caller composes; `expected` words the refusal.
  FieldRead<const Json*> Array(std::string_view key, std::string_view expected = "a list");
  FieldRead<const Json*> Object(std::string_view key, std::string_view expected = "an object");

  FieldListRead<double> Numbers(std::string_view key, NumberRule rule = {});
  FieldListRead<std::string> Texts(std::string_view key, bool nonEmpty = false);
  FieldListRead<std::int32_t> Enumerations(std::string_view key, EnumNames names);

  // A reader of a value inside this one (an object at `key`, or a list entry named by Element).
  FieldReader At(std::string_view key, const Json& value) const;

  // The issue a caller's own check of `found` at `key` raises, in the reader's form.
  FieldIssue Refuse(std::string_view key, std::string expected, const Json& found,
                    FieldIssue::Kind kind = FieldIssue::Kind::WrongType) const;
  // Every key of the object no read asked for, in the object's order, each with the nearest known key.
  std::vector<FieldIssue> UnknownKeys() const;

 private:
  // Entries of a list are checked with their index; their path is spelt only for an issue.
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
  template <typename T, typename Check>
  FieldListRead<T> List(std::string_view key, std::string_view expected, const Check& entry);

  FieldRead<double> CheckNumber(const Json& value, std::string_view key, std::size_t index, NumberRule rule) const;
  FieldRead<std::string> CheckText(const Json& value, std::string_view key, std::size_t index, bool nonEmpty) const;
  FieldRead<std::int32_t> CheckEnumeration(const Json& value, std::string_view key, std::size_t index,
                                           EnumNames names) const;
  FieldIssue Issue(std::string_view key, std::size_t index, std::string expected, const Json& found,
                   FieldIssue::Kind kind) const;

  const Json* value_;
  const Json* object_ = nullptr;
  std::string path_;
  BriefLength brief_;
  // In the order first asked; an object has a few dozen keys at most, so a plain search is quickest.
  std::vector<std::string> known_;
};

}  // namespace engine
