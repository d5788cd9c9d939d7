#include "engine/core/json_parse.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Thrown from the parser's callback: nlohmann passes it through and drops the partial value, which is
// never deeper than the limit.
struct TooDeep {};

template <class BasicJson>
std::string Scalar(const BasicJson& value) {
  return value.dump(-1, ' ', false, BasicJson::error_handler_t::replace);
}

// Appends until `out` holds more than `maxChars`; each level writes a character before going down, so
// the recursion is bounded by `maxChars` whatever the value.
template <class BasicJson>
void AppendBrief(const BasicJson& value, std::size_t maxChars, std::string& out) {
  if (!value.is_structured()) {
    out += Scalar(value);
    return;
  }
  out += value.is_array() ? '[' : '{';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (out.size() > maxChars) return;
    if (!first) out += ',';
    first = false;
    if (value.is_object()) out += Scalar(BasicJson(it.key())) + ':';
    AppendBrief(*it, maxChars, out);
  }
  if (out.size() <= maxChars) out += value.is_array() ? ']' : '}';
}

}  // namespace

template <class BasicJson>
JsonParse<BasicJson> ParseJsonLimited(std::string_view text, int maxDepth,
                                      const typename BasicJson::parser_callback_t& observe) {
  using Event = typename BasicJson::parse_event_t;
  JsonParse<BasicJson> result;
  // The callback's depth counts the containers already open around the event.
  auto guard = [maxDepth, &observe](int depth, Event event, BasicJson& parsed) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) throw TooDeep{};
    return observe ? observe(depth, event, parsed) : true;
  };
  try {
    result.value = BasicJson::parse(text.begin(), text.end(), guard);
  } catch (const TooDeep&) {
    result.value = nullptr;
    result.tooDeep = true;
    result.error = fmt::format("arrays and objects nest more than {} deep", maxDepth);
  } catch (const typename BasicJson::exception& e) {
    // Syntax errors, and numbers past what a double holds (1e400), which JSON allows but we cannot read.
    result.value = nullptr;
    result.error = e.what();
  }
  return result;
}

template <class BasicJson>
std::string JsonBrief(const BasicJson& value, std::size_t maxChars) {
  std::string out;
  AppendBrief(value, maxChars, out);
  if (out.size() > maxChars) out = out.substr(0, maxChars) + "...";
  return out;
}

template JsonParse<nlohmann::json> ParseJsonLimited<nlohmann::json>(std::string_view, int,
                                                                    const nlohmann::json::parser_callback_t&);
template JsonParse<nlohmann::ordered_json> ParseJsonLimited<nlohmann::ordered_json>(
    std::string_view, int, const nlohmann::ordered_json::parser_callback_t&);
template std::string JsonBrief<nlohmann::json>(const nlohmann::json&, std::size_t);
template std::string JsonBrief<nlohmann::ordered_json>(const nlohmann::ordered_json&, std::size_t);

}  // namespace engine
