// The size of the interface canvas in logical pixels. The canvas is always 540 wide and takes the
// window's shape in height, from 9:21 (540 × 1260) to 3:4 (540 × 720); a window outside that range is
// letterboxed to the nearest end of it. Anchored layouts therefore stretch in height only.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class UiScreen {
 public:
  static constexpr float kWidth = 540.f;
  static constexpr float kDefaultHeight = 960.f;
  static constexpr float kTallestAspect = 21.f / 9.f;  // height ÷ width
  static constexpr float kWidestAspect = 4.f / 3.f;

  static glm::vec2 size() { return size_; }
  // Sets the canvas directly; a size that is not positive and finite is refused with a warning.
  static void SetSize(glm::vec2 size);
  // The canvas for a window of this many pixels: 540 wide, the window's aspect clamped to the range.
  static glm::vec2 SizeForWindow(glm::vec2 windowPixels);
  // SetSize(SizeForWindow(windowPixels)), returning the size chosen.
  static glm::vec2 FitWindow(glm::vec2 windowPixels);
  static void Reset() { size_ = {kWidth, kDefaultHeight}; }

 private:
  static inline glm::vec2 size_{kWidth, kDefaultHeight};
};

}  // namespace engine
