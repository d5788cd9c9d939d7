// How a message shows a JSON value it found: as the author wrote it, cut short so that one long value
// cannot flood a line. Every reader of content and saves shows values this one way.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// The whole text when at most `longest` characters, else its first `kept` characters and "...".
struct BriefLength {
  std::size_t longest = 60;
  std::size_t kept = 60;
};

template <typename Json>
std::string Brief(const Json& value, BriefLength length = {});

// The value's JSON type, with whole numbers told apart: "integer", "number", "string", "null", ...
template <typename Json>
std::string TypeName(const Json& value);

}  // namespace engine
