#include "engine/data/json_brief.h"

#include <nlohmann/json.hpp>

namespace engine {

template <typename Json>
std::string Brief(const Json& value, BriefLength length) {
  // Text the game did not check for UTF-8 must never stop a message from being written.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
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
