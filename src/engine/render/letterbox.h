// Fits the portrait logical screen (540 × 960 by default) into a window of any size, keeping its shape
// and centring it between bars. Drawing and pointer input both go through the same mapping.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Letterbox {
 public:
  static constexpr int kLogicalWidth = 540;
  static constexpr int kLogicalHeight = 960;

  Letterbox() = default;
  Letterbox(int windowWidth, int windowHeight, int logicalWidth = kLogicalWidth, int logicalHeight = kLogicalHeight);

  float scale() const { return scale_; }
  // Top-left corner of the logical screen inside the window, in window pixels.
  glm::vec2 offset() const { return offset_; }
  glm::vec2 logicalSize() const { return logical_; }

  glm::vec2 WindowToLogical(glm::vec2 windowPoint) const { return (windowPoint - offset_) / scale_; }
  glm::vec2 LogicalToWindow(glm::vec2 logicalPoint) const { return logicalPoint * scale_ + offset_; }
  // Whether a logical point lies on the screen and not on a bar.
  bool Contains(glm::vec2 logicalPoint) const;

 private:
  glm::vec2 logical_{kLogicalWidth, kLogicalHeight};
  float scale_ = 1.f;
  glm::vec2 offset_{0.f};
};

}  // namespace engine
