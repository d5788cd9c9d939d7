// What a field reader found wrong with one field: where (the path of the field), what kind of fault,
// what was expected and what was found. The reader only finds; its user decides what a finding does
// (content stops the load, a save keeps the default) and may word it in its own terms.
#pragma once

#include <string>

namespace engine {

struct FieldIssue {
  enum class Kind {
    WrongType,   // not the JSON type the field holds
    NotFinite,   // a number, but NaN or infinite
    NotWhole,    // a number, but not a whole one
    OutOfRange,  // the right type, outside the field's rule
    UnknownKey,  // a key no read asked for
  };

  Kind kind = Kind::WrongType;
  std::string path;        // "Range", "Gold.amount", "TowerProfiles[2].level"
  std::string expected;    // "a number ≥ 0"; empty for an unknown key
  std::string found;       // the value, briefly: "\"abc\""
  std::string foundType;   // "string", "integer", "number", "null", ...
  std::string suggestion;  // for an unknown key, the nearest known one, if any is close

  // "expected a number ≥ 0, found "abc"", or "unknown field (did you mean "Range"?)"
  std::string Message() const;
};

}  // namespace engine
