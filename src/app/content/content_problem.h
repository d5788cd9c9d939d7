// One thing wrong with the game's content, located as precisely as the loader can: the file, the record
// in it and the field of that record. Content loading collects these instead of stopping at the first.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace bastivor::app {

struct ContentProblem {
  std::string file;    // as the loader was given it, e.g. "data/config.json"
  std::string record;  // e.g. towerTemplates[2] "frost"; empty for a problem of the whole file
  std::string field;   // e.g. Range; empty for a problem of the whole record
  std::string message;

  // data/config.json: towerTemplates[2] "frost": field "Range": expected a number ≥ 0, found "abc"
  std::string ToString() const;
};

}  // namespace bastivor::app

template <>
struct fmt::formatter<bastivor::app::ContentProblem> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const bastivor::app::ContentProblem& problem, FormatContext& ctx) const {
    return fmt::formatter<std::string_view>::format(problem.ToString(), ctx);
  }
};
