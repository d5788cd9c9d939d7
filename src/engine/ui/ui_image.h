// An interface picture or plain coloured panel: a sprite (or none, for a flat colour), tinted, with an
// optional greyscale rendering, and for progress bars and cooldowns a fill amount that shows only part
// of it — cut horizontally, vertically or as a clock sweep (radial 360) from a chosen origin.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Where the fill starts: horizontal Left or Right; vertical Bottom or Top; radial Bottom, Right, Top, Left.
enum class FillOrigin : std::uint8_t { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin : std::uint8_t { Bottom, Right, Top, Left };

class UiImage : public Graphic {
 public:
  ImageRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  RadialOrigin radialOrigin = RadialOrigin::Top;
  bool fillClockwise = true;
  bool greyscale = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN counts as 0.
  void SetFillAmount(float amount);

  void Draw(DrawList& list, const ScreenRect& rect, float groupAlpha) override;
  void DrawWorld(DrawList& list, const ScreenRect& rect, const UiWorldFrame& frame, float groupAlpha) override;

  // The part of `rect` a horizontal or vertical fill shows, and the matching texture coordinates.
  ScreenRect FilledRect(const ScreenRect& rect, glm::vec2& uvMin, glm::vec2& uvMax) const;
  // The clock sweep as a fan of triangles (three vertices each) inside `rect`.
  void RadialFan(const ScreenRect& rect, Color color, std::vector<ScreenVertex>& out) const;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
