#include "engine/data/json_brief.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"

namespace engine {

template <typename Json>
std::string Brief(const Json& value, BriefLength length) {
  // Printed only as far as shown: a wide value is never written out whole for a message.
  std::string text = JsonBrief(value, length.longest);
  if (text.size() > length.longest) text = text.substr(0, length.kept) + "...";
  return text;
}

template <typename Json>
std::string TypeName(const Json& value) {
  return value.is_number_integer() ? "integer" : value.type_name();
}

template std::string Brief(const nlohmann::json&, BriefLength);
template std::string Brief(const nlohmann::ordered_json&, BriefLength);
template std::string TypeName(const nlohmann::json&);
template std::string TypeName(const nlohmann::ordered_json&);

}  // namespace engine
