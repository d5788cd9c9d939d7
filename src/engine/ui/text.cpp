/*
 * Turns a label's text into the string and font size that are drawn, and caches both. Setters only
 * mark the label dirty; the work happens in DisplayedText, which calls Cut when the text,
 * settings, box or text scale differ from the last time. Cut first picks a size through GrownSize,
 * then wraps, shrinks or ellipsizes at that size, with Measure judging what fits. The measurer,
 * the scale and its generation counter are shared by all labels. Draw and DrawWorld must call
 * DisplayedText before Style, because Style reads the size it settles.
 */
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/color.h"

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "...";

// Continuation bytes in UTF-8 have the form 10xxxxxx, so skipping them counts each code point
// once, at its first byte.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `count` code points of a UTF-8 string.
std::string_view Prefix(std::string_view s, std::size_t count) {
  // Stops at the first byte of the code point after the last one wanted, so no character is split:
  // two code points of "aéb" give three bytes. A count beyond the end returns the whole string.
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if (!IsContinuationByte(s[i])) {
      if (seen == count) break;
      ++seen;
    }
  }
  return s.substr(0, i);
}

std::size_t CodePoints(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

int Channel(float v) { return ColorByte(v); }

}  // namespace

void Text::SetText(std::string_view text) {
  if (text == text_) return;  // the same text every frame costs nothing
  text_.assign(text);
  MarkDirty();
}

void Text::SetFontSize(int size) {
  size = std::max(size, 1);
  // The shown size is reset too, so shownFontSize() does not report the old size before the next
  // DisplayedText settles it.
  if (size != fontSize_) fontSize_ = shownFontSize_ = size, MarkDirty();
}

void Text::SetBold(bool bold) {
  if (bold != bold_) bold_ = bold, MarkDirty();
}

void Text::SetRichText(bool rich) {
  if (rich != richText_) richText_ = rich, MarkDirty();
}

void Text::SetOverflow(TextOverflow overflow) {
  if (overflow != overflow_) overflow_ = overflow, MarkDirty();
}

void Text::SetGrowthCap(int size) {
  size = std::max(size, 0);
  if (size != growthCap_) growthCap_ = size, MarkDirty();
}

void Text::SetMinFontSize(int size) {
  size = std::max(size, 1);
  if (size != minFontSize_) minFontSize_ = size, MarkDirty();
}

int Text::scaledFontSize() const {
  // The floor of 1 matters for tiny scales: 24 times 0.01 would round to 0.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * textScale_)));
}

void Text::SetMeasurer(Measurer measurer) { measurer_ = std::move(measurer); }

void Text::SetTextScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.f || scale == textScale_) return;
  textScale_ = scale;
  ++scaleGeneration_;  // every label works its cut out again when next drawn
}

glm::vec2 Text::Measure(std::string_view text, int fontSize, bool bold) {
  if (measurer_) return measurer_(text, fontSize, bold);
  const std::string plain = RichText::Strip(text);
  // Without a measurer, the width comes from the longest line and the height from the number of
  // lines: ten characters on one line at size 20 give 120 by 24, or 130 by 24 in bold.
  std::size_t lines = 1, longest = 0, current = 0;
  for (char c : plain) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    if (!IsContinuationByte(c)) longest = std::max(longest, ++current);
  }
  const float advance = static_cast<float>(fontSize) * (bold ? 0.65f : 0.6f);
  return {advance * static_cast<float>(longest), static_cast<float>(fontSize) * 1.2f * static_cast<float>(lines)};
}

std::vector<TextRun> Text::Runs() const {
  if (!richText_) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color}};
  return RichText::Parse(text_, color);
}

glm::vec2 Text::PreferredSize() const { return Measure(text_, scaledFontSize(), bold_); }

// Fills lines greedily, word by word. With room for three characters, "ab cd" becomes "ab\ncd",
// since "ab cd" as a whole is too wide. The tags stay in the output but are left out of the
// measuring.
std::string Text::Wrap(float width, int size) const {
  const auto fits = [&](std::string_view line) {
    const std::string plain = richText_ ? RichText::Strip(line) : std::string(line);
    return Measure(plain, size, bold_).x <= width;
  };
  const std::string_view s = text_;
  std::string out;
  std::size_t lineStart = 0;  // where the line being filled starts in `out`
  // Runs up to and including s.size(), so the last word, which has no separator after it, is still
  // handled; i then becomes size + 1 and the loop ends.
  for (std::size_t i = 0; i <= s.size();) {
    const std::size_t stop = std::min(s.find_first_of(" \n", i), s.size());
    const std::string_view word = s.substr(i, stop - i);
    // The first word of a line goes in unmeasured and without a separator, which is why an
    // overlong word is kept whole.
    if (out.size() > lineStart) {
      const bool onThisLine = fits(out.substr(lineStart) + " " + std::string(word));
      out += onThisLine ? ' ' : '\n';
      if (!onThisLine) lineStart = out.size();
    }
    out += word;
    if (stop < s.size() && s[stop] == '\n') {
      out += '\n';
      lineStart = out.size();
    }
    i = stop + 1;
  }
  return out;
}

// Finds the largest size the box holds between the designed and the scaled size. Designed at 24
// with a scale of 1.5 it starts at 36, or at 30 with a cap of 30, and steps down to 25; if none
// fits it returns 24 unmeasured. At a scale of 1 or less there is nothing to grow, and the scaled
// size is returned as it is.
int Text::GrownSize(float width, float height, int cap) const {
  int size = scaledFontSize();
  if (cap > 0) size = std::min(size, std::max(cap, fontSize_));
  if (size <= fontSize_) return size;
  const std::string plain = richText_ ? RichText::Strip(text_) : text_;
  for (; size > fontSize_; --size) {
    // Wrapping is redone at each size, because the line breaks, and with them the height, depend
    // on it.
    const std::string shown = overflow_ == TextOverflow::Wrap ? Wrap(width, size) : plain;
    const glm::vec2 need = Measure(richText_ ? RichText::Strip(shown) : shown, size, bold_);
    if (need.x <= width && need.y <= height) break;
  }
  return size;
}

std::string Text::Cut(float width, float height, int& shownSize) const {
  const int size = GrownSize(width, height, growthCap_);
  shownSize = size;
  if (overflow_ == TextOverflow::Wrap) return Wrap(width, size);
  if (overflow_ == TextOverflow::Overflow) return text_;
  const std::string plain = richText_ ? RichText::Strip(text_) : text_;
  if (Measure(plain, size, bold_).x <= width) return text_;
  if (overflow_ == TextOverflow::Shrink) {
    // A minimum above the current size must not enlarge the text, so the smaller of the two is the
    // floor.
    const int smallest = std::min(minFontSize_, size);
    // From size 20 with a minimum of 12 this tries 19 down to 12; if even 12 is too wide, the text
    // is cut at 12.
    for (shownSize = size - 1; shownSize >= smallest; --shownSize) {
      if (Measure(plain, shownSize, bold_).x <= width) return text_;
    }
    shownSize = smallest;
  }
  return Ellipsize(width, shownSize);
}

std::string Text::Ellipsize(float width, int size) const {
  const std::string plain = richText_ ? RichText::Strip(text_) : text_;
  // The longest prefix that fits with the ellipsis after it.
  std::size_t lo = 0, hi = CodePoints(plain);
  while (lo < hi) {
    // Rounding up keeps the search moving: with lo 4 and hi 5, rounding down would give 4 again
    // and never end. The search relies on a longer prefix being no narrower. If nothing fits, lo
    // stays 0 and only the ellipsis is left.
    const std::size_t mid = (lo + hi + 1) / 2;
    const std::string candidate = std::string(Prefix(plain, mid)) + std::string(kEllipsis);
    if (Measure(candidate, size, bold_).x <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  if (!richText_) return std::string(Prefix(plain, lo)) + std::string(kEllipsis);
  // Rebuild the tags of the runs that survive, so the cut keeps its colours.
  std::string out;
  // Code points still to hand out, counted without tags like lo, so the runs together show exactly
  // the prefix that was measured.
  std::size_t left = lo;
  for (const TextRun& run : RichText::Parse(text_, color)) {
    if (left == 0) break;
    const std::string_view part = Prefix(run.text, left);
    left -= std::min(left, CodePoints(part));
    if (run.color == color) {
      out += part;
    } else {
      out += fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>", Channel(run.color.r), Channel(run.color.g),
                         Channel(run.color.b), Channel(run.color.a));
      out += part;
      out += "</color>";
    }
  }
  // Added after the last closing tag, so the ellipsis takes the label's own colour.
  return out + std::string(kEllipsis);
}

// The returned reference points into the label and its content changes at the next rebuild, so
// copy it to keep it.
const std::string& Text::DisplayedText(float width, float height) {
  // A grown label depends on its box even when it runs over at its designed size.
  const bool boxMatters = overflow_ != TextOverflow::Overflow || textScale_ != 1.f;
  if (dirty_ || scaleSeen_ != scaleGeneration_ || (boxMatters && (width != cachedWidth_ || height != cachedHeight_))) {
    displayed_ = Cut(width, height, shownFontSize_);
    cachedWidth_ = width;
    cachedHeight_ = height;
    dirty_ = false;
    scaleSeen_ = scaleGeneration_;
    ++rebuilds_;
  }
  return displayed_;
}

glm::vec2 Text::AnchorFraction() const {
  // Relies on the order of TextAnchor, three columns to a row: LowerRight is 8, giving column 2
  // and row 2, so (1, 1); MiddleLeft is 3, giving (0, 0.5).
  const int a = static_cast<int>(alignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

TextStyle Text::Style(float groupAlpha) const {
  TextStyle style;
  style.fontSize = shownFontSize_;
  style.color = FinalColor(groupAlpha);
  style.bold = bold_;
  style.pivot = AnchorFraction();
  style.richText = richText_;
  return style;
}

void Text::Draw(DrawList& list, const ScreenRect& rect, float groupAlpha) {
  const std::string& shown = DisplayedText(rect.width, rect.height);  // first: it settles the size drawn at
  const TextStyle style = Style(groupAlpha);
  if (style.color.a <= 0.f) return;
  if (shown.empty()) return;
  const glm::vec2 at{rect.x + rect.width * style.pivot.x, rect.y + rect.height * style.pivot.y};
  list.AddScreenText(at, shown, style);
}

void Text::DrawWorld(DrawList& list, const ScreenRect& rect, const UiWorldFrame& frame, float groupAlpha) {
  const std::string& shown = DisplayedText(rect.width, rect.height);  // first: it settles the size drawn at
  const TextStyle style = Style(groupAlpha);
  if (style.color.a <= 0.f) return;
  if (shown.empty()) return;
  const glm::vec2 at{rect.x + rect.width * style.pivot.x, rect.y + rect.height * style.pivot.y};
  // The world height passed is one line of 1.2 times the font size, converted from pixels to world
  // units by the frame.
  list.AddWorldText(frame.At(at), shown, static_cast<float>(shownFontSize_) * 1.2f * frame.unitsPerPixel, style);
}

}  // namespace engine
