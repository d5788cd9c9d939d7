// Labels measured with the game's own font (DejaVu Sans through SDL_ttf, the faces and hinting the
// renderer uses), line by line as the renderer lays them out, so a layout test sees the widths the
// player sees. Install one for a test's length; when the font is not on the machine, `open()` is
// false and `error()` says what is missing.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/render/rich_text.h"
#include "engine/sdl/font_set.h"
#include "engine/ui/text.h"

namespace testing_support {

class RealTextMeasure {
 public:
  RealTextMeasure() {
    if (!fonts_.Open(error_)) return;
    engine::Text::SetMeasurer(
        [this](std::string_view text, int fontSize, bool bold) { return Measure(text, fontSize, bold); });
  }
  ~RealTextMeasure() { engine::Text::SetMeasurer(nullptr); }
  RealTextMeasure(const RealTextMeasure&) = delete;
  RealTextMeasure& operator=(const RealTextMeasure&) = delete;

  bool open() const { return fonts_.isOpen() && error_.empty(); }
  const std::string& error() const { return error_; }

  // The widest line and the lines' height, as the renderer's layout gives them.
  glm::vec2 Measure(std::string_view text, int fontSize, bool bold) {
    _TTF_Font* font = fonts_.Get(fontSize, bold);
    if (!font) return {0.f, 0.f};
    const std::string plain = engine::RichText::Strip(text);
    int widest = 0, lines = 0;
    for (std::size_t start = 0;; ++lines) {
      const std::size_t end = std::min(plain.find('\n', start), plain.size());
      const std::string line = plain.substr(start, end - start);
      int w = 0, h = 0;
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
      if (end == plain.size()) {
        ++lines;
        break;
      }
      start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(font) * lines)};
  }

 private:
  engine::sdl::FontSet fonts_;
  std::string error_;
};

}  // namespace testing_support
