// A text measure for layout tests that errs on the wide side of the game's font (DejaVu Sans): each
// character's advance is at least what the real font gives it at any pixel size from 12 to 100, so a
// label that fits here fits on screen. Install it with a WideTextMeasure for the test's length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/render/rich_text.h"
#include "engine/ui/text.h"

namespace testing_support {

class WideTextMeasure {
 public:
  WideTextMeasure() { engine::Text::SetMeasurer(&Measure); }
  ~WideTextMeasure() { engine::Text::SetMeasurer(nullptr); }
  WideTextMeasure(const WideTextMeasure&) = delete;
  WideTextMeasure& operator=(const WideTextMeasure&) = delete;

  static glm::vec2 Measure(std::string_view text, int fontSize, bool bold) {
    const std::string plain = engine::RichText::Strip(text);
    float longest = 0.f, current = 0.f;
    std::size_t lines = 1;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const auto c = static_cast<unsigned char>(plain[i]);
      if (c == '\n') {
        ++lines;
        current = 0.f;
        continue;
      }
      if ((c & 0xc0) == 0x80) continue;  // the rest of a character already counted
      current += c >= 32 && c < 127 ? (bold ? kBold : kRegular)[c - 32] : kOther;
      longest = std::max(longest, current);
    }
    const float size = static_cast<float>(fontSize);
    return {longest * size, kLineHeight * size * static_cast<float>(lines)};
  }

 private:
  // Advances as a fraction of the pixel size, from ' ' to '~', measured with SDL_ttf (light hinting)
  // and rounded up.
  static constexpr float kRegular[95] = {
      0.33f, 0.41f, 0.47f, 0.85f, 0.65f, 0.96f, 0.79f, 0.29f, 0.40f, 0.40f, 0.51f, 0.85f, 0.33f, 0.37f, 0.33f, 0.35f,
      0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.35f, 0.35f, 0.85f, 0.85f, 0.85f, 0.54f,
      1.01f, 0.70f, 0.70f, 0.71f, 0.78f, 0.64f, 0.58f, 0.78f, 0.76f, 0.30f, 0.31f, 0.67f, 0.57f, 0.87f, 0.76f, 0.80f,
      0.61f, 0.80f, 0.70f, 0.65f, 0.63f, 0.74f, 0.70f, 1.00f, 0.70f, 0.63f, 0.69f, 0.40f, 0.35f, 0.40f, 0.85f, 0.53f,
      0.51f, 0.62f, 0.65f, 0.56f, 0.64f, 0.62f, 0.37f, 0.64f, 0.64f, 0.29f, 0.29f, 0.59f, 0.29f, 0.98f, 0.64f, 0.62f,
      0.65f, 0.64f, 0.42f, 0.53f, 0.40f, 0.64f, 0.60f, 0.83f, 0.60f, 0.60f, 0.53f, 0.65f, 0.35f, 0.65f, 0.85f,
  };
  static constexpr float kBold[95] = {
      0.36f, 0.47f, 0.53f, 0.85f, 0.71f, 1.01f, 0.88f, 0.32f, 0.47f, 0.47f, 0.53f, 0.85f, 0.39f, 0.42f, 0.39f, 0.38f,
      0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.71f, 0.41f, 0.41f, 0.85f, 0.85f, 0.85f, 0.59f,
      1.01f, 0.79f, 0.77f, 0.74f, 0.84f, 0.69f, 0.69f, 0.83f, 0.85f, 0.38f, 0.39f, 0.79f, 0.65f, 1.00f, 0.85f, 0.86f,
      0.74f, 0.86f, 0.78f, 0.73f, 0.70f, 0.82f, 0.79f, 1.11f, 0.78f, 0.75f, 0.73f, 0.47f, 0.38f, 0.47f, 0.85f, 0.51f,
      0.51f, 0.68f, 0.73f, 0.60f, 0.73f, 0.69f, 0.45f, 0.73f, 0.72f, 0.35f, 0.36f, 0.68f, 0.35f, 1.05f, 0.72f, 0.70f,
      0.73f, 0.73f, 0.51f, 0.60f, 0.49f, 0.72f, 0.66f, 0.93f, 0.66f, 0.66f, 0.59f, 0.72f, 0.37f, 0.72f, 0.85f,
  };
  static constexpr float kOther = 1.f;
  static constexpr float kLineHeight = 1.24f;  // the font's line skip is 1.231 of its size
};

}  // namespace testing_support
