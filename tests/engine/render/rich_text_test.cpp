/*
 * Checks how colour tags in a string become runs of coloured text, and that stripping removes the
 * tags but keeps the other text, including a bare less-than sign.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};

struct RichCase {
  std::string input;
  // Expected runs in reading order; tags that enclose no text yield none, so the list may be
  // empty.
  std::vector<TextRun> runs;
};

TEST(RichText, SplitsColourTagsIntoRuns) {
  // Closing a tag returns to the colour around it, so c is red again after the blue b; eight hex
  // digits carry alpha last, 80 being 128 of 255.
  const std::vector<RichCase> cases{
      {"plain", {{"plain", kWhite}}},
      {"", {}},
      {"Gold <color=#ff0000>100</color>!", {{"Gold ", kWhite}, {"100", kRed}, {"!", kWhite}}},
      {"<color=#FF0000>all red</color>", {{"all red", kRed}}},
      {"<color=#ff0000>a<color=#0000ff>b</color>c</color>d", {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kWhite}}},
      {"<color=#ff000080>half</color>", {{"half", {1.f, 0.f, 0.f, 128.f / 255.f}}}},
      // Not tags: kept as text, and adjacent text of one colour stays one run.
      {"a < b", {{"a < b", kWhite}}},
      {"</color>stray", {{"</color>stray", kWhite}}},
      {"<color=#ff00>short</color>", {{"<color=#ff00>short</color>", kWhite}}},
      {"<color=#gg0000>bad</color>", {{"<color=#gg0000>bad</color>", kWhite}}},
      {"<color=#ff0000 unclosed", {{"<color=#ff0000 unclosed", kWhite}}},
      {"<b>bold?</b>", {{"<b>bold?</b>", kWhite}}},
      // An unclosed colour runs to the end.
      {"x<color=#0000ff>y", {{"x", kWhite}, {"y", kBlue}}},
      {"<color=#ff0000></color>", {}},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.input);
    // White is the base colour, expected wherever no valid tag applies.
    EXPECT_EQ(RichText::Parse(c.input, kWhite), c.runs);
  }
}

TEST(RichText, StripLeavesOnlyTheText) {
  EXPECT_EQ(RichText::Strip("Tap <color=#ffd700>Upgrade</color> to level up"), "Tap Upgrade to level up");
  EXPECT_EQ(RichText::Strip("1 < 2"), "1 < 2");
}

}  // namespace
}  // namespace engine
