// Splits a label with <color=#rrggbb> (or #rrggbbaa) ... </color> tags into runs of one colour each.
// Tags nest; a closing tag without an opening one, and anything that is not a well-formed colour tag,
// stay in the text as written, so a stray '<' in a label never swallows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  // Adjacent text of one colour is one run; empty runs are left out.
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
  // The text without its tags, for measuring.
  static std::string Strip(std::string_view text);
  // "#rrggbb" or "#rrggbbaa"; false for anything else.
  static bool ParseHexColor(std::string_view hex, Color& out);
};

}  // namespace engine
