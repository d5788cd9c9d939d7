/*
 * Runs the geometry pass for each frame, then keeps its stats, its label texts and a pointer to
 * the geometry, which is not copied. Text is measured by counting characters, without a font.
 */
#include "engine/render/null_renderer.h"

#include <algorithm>

#include "engine/render/rich_text.h"

namespace engine {

void NullRenderer::Draw(const DrawList& list, const Camera& camera) {
  const FrameGeometry& geometry = pass_.Build(list, camera);
  geometry_ = &geometry;
  last_ = geometry.stats;
  texts_.clear();
  for (const DrawCommand& command : geometry.commands) {
    if (command.kind != DrawCommandKind::Text || !command.text) continue;
    // Tags stay only when a style turns rich text off; a command without a style is stripped.
    texts_.push_back(command.style && !command.style->richText ? *command.text : RichText::Strip(*command.text));
    ++last_.textDraws;
  }
  ++frames_;
}

glm::vec2 NullRenderer::MeasureText(std::string_view text, int fontSize, bool bold) {
  const std::string plain = RichText::Strip(text);
  // Starts at 1, so empty text still has one line's height.
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t current = 0;
  for (char c : plain) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Count code points, not bytes, so "×" or "€" is one character wide.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++current;
    longest = std::max(longest, current);
  }
  // "ab", newline, "abc" at size 10, not bold, measures 18 × 23.4.
  const float advance = static_cast<float>(fontSize) * (bold ? 0.65f : 0.6f);
  return {static_cast<float>(longest) * advance, static_cast<float>(lines) * static_cast<float>(fontSize) * 1.17f};
}

}  // namespace engine
