// JSON read with a bound on how deeply arrays and objects nest. nlohmann copies, prints and frees
// values recursively, so a valid file of nothing but "[[[[..." would blow the stack long after it
// parsed; every JSON the game reads from a file, a line or a flag comes through here instead.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Far above any file the game writes or ships (a save nests 3 deep, content about 6).
inline constexpr int kJsonMaxDepth = 64;

template <class BasicJson>
struct JsonParse {
  BasicJson value;    // null when `error` is set
  std::string error;  // empty when the text parsed; else the parser's message or the depth refusal
  bool tooDeep = false;

  bool Ok() const { return error.empty(); }
};

// Parses `text`, refusing it as soon as a container would open below `maxDepth` levels, before
// anything that deep is built. `observe`, when given, sees every parser event as nlohmann's callback
// does (return false to drop a value). Never throws for bad input.
template <class BasicJson>
JsonParse<BasicJson> ParseJsonLimited(std::string_view text, int maxDepth = kJsonMaxDepth,
                                      const typename BasicJson::parser_callback_t& observe = nullptr);

// The value as JSON text, stopped after about `maxChars` characters (with "..." when cut), without
// printing the rest: for messages that show what a file held.
template <class BasicJson>
std::string JsonBrief(const BasicJson& value, std::size_t maxChars);

}  // namespace engine
