// The size of the interface canvas in logical pixels, scaled by the window's fitting dimension: a
// window as tall as 9:16 or taller gets a canvas 540 wide (up to 540 × 1260 at 9:21), a wider one a
// canvas 960 high (720 × 960 at 3:4, wider still for a landscape desktop window, up to 21:9), so the
// interface never shrinks below its 540 × 960 design. A window outside that range is letterboxed to
// the nearest end of it. The interface keeps its column 540 wide, centred.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class UiScreen {
 public:
  static constexpr float kWidth = 540.f;
  static constexpr float kDefaultHeight = 960.f;
  static constexpr float kTallestAspect = 21.f / 9.f;  // height ÷ width
  static constexpr float kDesignAspect = kDefaultHeight / kWidth;
  static constexpr float kWidestAspect = 9.f / 21.f;  // a wide desktop window

  static glm::vec2 size() { return size_; }
  // Sets the canvas directly; a size that is not positive and finite is refused with a warning.
  static void SetSize(glm::vec2 size);
  // The canvas for a window of this many pixels: its aspect clamped to the range, at least 540 wide
  // and at least 960 high.
  static glm::vec2 SizeForWindow(glm::vec2 windowPixels);
  // SetSize(SizeForWindow(windowPixels)), returning the size chosen.
  static glm::vec2 FitWindow(glm::vec2 windowPixels);
  static void Reset() { size_ = {kWidth, kDefaultHeight}; }

 private:
  static inline glm::vec2 size_{kWidth, kDefaultHeight};
};

}  // namespace engine
