// What the player sees of an interface element, for tests of how it looks: the whole interface painted
// into a draw list and the flat quad or image laid exactly over the element's rectangle picked out, and
// the relative luminance (sRGB, as the accessibility guidelines define it) that tells two colours apart
// by lightness rather than by hue.
#pragma once

#include <cmath>
#include <optional>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace testing_support {

struct DrawnColour {
  engine::Color color;
  bool greyscale = false;  // a flat grey (r = g = b), or an image drawn through its grey rendering
};

// The colour of the first quad or image drawn over the object's whole rectangle; none when nothing is.
inline std::optional<DrawnColour> DrawnColourOf(const engine::SceneObject& object) {
  engine::DrawList list;
  engine::UiPainter::Draw(list, nullptr);
  const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::ScreenRect where = rect->screenRect();
  for (const engine::ScreenItem& item : list.screenItems()) {
    if (item.kind == engine::ScreenItemKind::Text || !(item.rect == where)) continue;
    const engine::Color c = item.color;
    return DrawnColour{c, item.greyscale || (c.r == c.g && c.g == c.b)};
  }
  return std::nullopt;
}

inline float RelativeLuminance(engine::Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two colours stand in lightness, 1 (the same) to 21 (black on white).
inline float ContrastRatio(engine::Color a, engine::Color b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

}  // namespace testing_support
