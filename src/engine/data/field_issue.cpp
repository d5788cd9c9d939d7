/*
 * Words an issue as one line: a suggestion for an unknown key, expected against found otherwise.
 */
#include "engine/data/field_issue.h"

namespace engine {

std::string FieldIssue::Message() const {
  if (kind == Kind::UnknownKey) {
    return suggestion.empty() ? "unknown field" : "unknown field (did you mean \"" + suggestion + "\"?)";
  }
  return "expected " + expected + ", found " + found;
}

}  // namespace engine
