/*
 * Scans the label once, left to right, with a stack of colours whose top is the one in force.
 * Plain text is copied out only when a valid tag or the end of the label closes the stretch begun
 * after the last tag. Stripping goes through the same parser, so both agree on what counts as a
 * tag.
 */
#include "engine/render/rich_text.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendRun(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), color});
  }
}

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, Color& out) {
  // Either length leaves whole digit pairs after the '#', so hex[i + 1] below stays in range; with
  // 7 characters alpha keeps its 1.
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
  float channels[4] = {0.f, 0.f, 0.f, 1.f};
  for (std::size_t i = 1, channel = 0; i < hex.size(); i += 2, ++channel) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[channel] = static_cast<float>(high * 16 + low) / 255.f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{baseColor};
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    std::size_t tagLength = 0;
    if (rest.starts_with(kOpen)) {
      const std::size_t end = rest.find('>');
      Color color;
      if (end != std::string_view::npos && ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
        // The text before the tag belongs to the outer colour, so it goes out before the push.
        AppendRun(runs, text.substr(plainStart, i - plainStart), stack.back());
        stack.push_back(color);
        tagLength = end + 1;
      }
    } else if (rest.starts_with(kClose) && stack.size() > 1) {
      AppendRun(runs, text.substr(plainStart, i - plainStart), stack.back());
      stack.pop_back();
      tagLength = kClose.size();
    }
    if (tagLength == 0) {
      // plainStart stays put, which keeps the '<' in the pending text; moving on by one character
      // still finds a real tag that follows at once.
      ++i;  // not a tag: the '<' is text
      continue;
    }
    i += tagLength;
    plainStart = i;
  }
  // A tag left open colours everything up to the end.
  AppendRun(runs, text.substr(plainStart), stack.back());
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string result;
  for (const TextRun& run : Parse(text, Color{})) result += run.text;
  return result;
}

}  // namespace engine
