// A label: text with <color=#rrggbb> tags, a font size, a colour, bold, an alignment inside its
// rectangle, and what to do when it is too wide (run over, cut with "...", or wrap onto more lines at
// the spaces, or draw smaller down to a floor size). The cut and the runs are
// worked out only when the text, the style or the width change, so a label that is rewritten every
// frame with the same text emits the same string and the renderer's cache keeps its texture.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/rich_text.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// Shrink draws a text too wide for its box at the largest size from its own down to its minimum size
// that fits, and cuts it with "..." at the minimum only when even that is too wide.
enum class TextOverflow : std::uint8_t { Overflow, Ellipsis, Wrap, Shrink };

class Text : public Graphic {
 public:
  using Measurer = std::function<glm::vec2(std::string_view text, int fontSize, bool bold)>;

  Text() { raycastTarget = false; }  // labels let presses through to the button under them

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // The size as designed; labels are drawn at it times the text scale.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  // The designed size times the text scale: what the label is drawn at before any shrinking.
  int scaledFontSize() const;
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  bool richText() const { return richText_; }
  void SetRichText(bool rich);
  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow overflow);
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int size);
  // The size the displayed text is drawn at: the font size, or less for a shrunk label.
  int shownFontSize() const { return shownFontSize_; }
  // Under a larger text size, the most this label grows to (0: as far as its box holds it); never
  // below its designed size. A TextSizeGroup sets it so that a row of labels grows as one.
  int growthCap() const { return growthCap_; }
  void SetGrowthCap(int size);
  // The size this label would grow to in a box of that size, cap aside.
  int GrowableSize(float width, float height) const { return GrownSize(width, height, 0); }
  TextAnchor alignment = TextAnchor::MiddleCenter;

  // The text cut or wrapped to a box (tags kept), as it is drawn (at shownFontSize()); cached until
  // something changes. A wrapped word wider than the width keeps a line of its own. Under a text
  // scale above 1 a label grows toward its scaled size only as far as its box holds it, and never
  // below its designed size: a larger text size never costs a label its fit.
  const std::string& DisplayedText(float width, float height = std::numeric_limits<float>::infinity());
  // Runs of one colour of the whole text, in the label's own colour where no tag says otherwise.
  std::vector<TextRun> Runs() const;
  // Width and height of the whole text, tags stripped.
  glm::vec2 PreferredSize() const;
  // How many times the displayed text was worked out again.
  std::uint64_t rebuildCount() const { return rebuilds_; }

  void Draw(DrawList& list, const ScreenRect& rect, float groupAlpha) override;
  void DrawWorld(DrawList& list, const ScreenRect& rect, const UiWorldFrame& frame, float groupAlpha) override;

  // The text measure of the renderer in use (SetMeasurer with the renderer's MeasureText); until one is
  // set, a fixed advance per character close to DejaVu Sans.
  static void SetMeasurer(Measurer measurer);
  static glm::vec2 Measure(std::string_view text, int fontSize, bool bold);
  // The player's text size (1 = as designed), for every label at once; a shrinking label's minimum
  // size is a floor of readability and does not scale. Non-finite or non-positive scales are refused.
  static void SetTextScale(float scale);
  static float textScale() { return textScale_; }
  // Changes each time the text scale does.
  static std::uint32_t textScaleGeneration() { return scaleGeneration_; }

 private:
  void MarkDirty() { dirty_ = true; }
  TextStyle Style(float groupAlpha) const;
  glm::vec2 AnchorFraction() const;
  int GrownSize(float width, float height, int cap) const;
  std::string Cut(float width, float height, int& shownSize) const;
  std::string Ellipsize(float width, int size) const;
  std::string Wrap(float width, int size) const;

  std::string text_;
  int fontSize_ = 24;
  bool bold_ = false;
  bool richText_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;
  int minFontSize_ = 1;
  int shownFontSize_ = 24;
  int growthCap_ = 0;

  bool dirty_ = true;
  std::uint32_t scaleSeen_ = 0;  // the text scale's generation the displayed text was worked out at
  float cachedWidth_ = -1.f;
  float cachedHeight_ = -1.f;
  std::string displayed_;
  std::uint64_t rebuilds_ = 0;

  static inline Measurer measurer_;
  static inline float textScale_ = 1.f;
  static inline std::uint32_t scaleGeneration_ = 0;
};

}  // namespace engine
