#include "engine/data/enum_names.h"

namespace engine {

std::string EnumChoices(EnumNames names) {
  std::string text = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\"" + a temporary string.
    text += '"';
    text += names[i];
    text += '"';
  }
  return text;
}

std::optional<std::int32_t> EnumIndex(std::string_view name, EnumNames names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace engine
