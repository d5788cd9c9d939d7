/*
 * Holds the one canvas size shared by the interface and derives it from the window's aspect.
 */
#include "engine/ui/ui_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void UiScreen::SetSize(glm::vec2 size) {
  // The comparison is negated so that NaN, which fails every comparison, is refused too.
  if (!(size.x > 0.f && size.y > 0.f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Warning("UiScreen::SetSize: expected a positive finite size, got {} x {}; keeping {} x {}", size.x, size.y,
                 size_.x, size_.y);
    return;
  }
  size_ = size;
}

glm::vec2 UiScreen::SizeForWindow(glm::vec2 windowPixels) {
  if (!(windowPixels.x > 0.f && windowPixels.y > 0.f) || !std::isfinite(windowPixels.x) ||
      !std::isfinite(windowPixels.y)) {
    return {kWidth, kDefaultHeight};
  }
  // Height over width: 1080 × 2400 gives 2.22, so 540 × 1200; 1920 × 1080 gives 0.5625, so 1707 ×
  // 960 after rounding.
  const float aspect = std::clamp(windowPixels.y / windowPixels.x, kWidestAspect, kTallestAspect);
  // Whole pixels, so the bottom and right anchors land on a pixel.
  if (aspect >= kDesignAspect) return {kWidth, std::round(kWidth * aspect)};
  return {std::round(kDefaultHeight / aspect), kDefaultHeight};
}

glm::vec2 UiScreen::FitWindow(glm::vec2 windowPixels) {
  // SizeForWindow yields a positive finite size even for a bad window, so SetSize accepts it.
  SetSize(SizeForWindow(windowPixels));
  return size_;
}

}  // namespace engine
