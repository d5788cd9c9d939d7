// What one read of a field gives back: the value when it was present and acceptable, the issue when
// it was present and refused, neither when the field is absent. A list read takes each entry apart.
#pragma once

#include <optional>
#include <vector>

#include "engine/data/field_issue.h"

namespace engine {

template <typename T>
struct FieldRead {
  std::optional<T> value;
  std::optional<FieldIssue> issue;

  bool Present() const { return value.has_value() || issue.has_value(); }
};

template <typename T>
struct FieldListRead {
  bool present = false;
  std::optional<FieldIssue> issue;  // the value is not a list at all
  std::vector<T> values;            // the entries taken, in order
  std::vector<FieldIssue> refused;  // each entry refused, in order

  // Present, a list, and every entry taken.
  bool Whole() const { return present && !issue && refused.empty(); }
};

}  // namespace engine
