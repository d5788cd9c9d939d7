/*
 * Derives the single scale and the offset that the header's inline conversions between window and
 * logical points use.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight)
    : logical_(std::max(logicalWidth, 1), std::max(logicalHeight, 1)) {
  const glm::vec2 window(std::max(windowWidth, 1), std::max(windowHeight, 1));
  // The tighter axis wins: a 1080 × 1080 window gives min(2, 1.125) = 1.125.
  scale_ = std::min(window.x / logical_.x, window.y / logical_.y);
  offset_ = (window - logical_ * scale_) * 0.5f;
}

bool Letterbox::Contains(glm::vec2 p) const { return p.x >= 0.f && p.y >= 0.f && p.x < logical_.x && p.y < logical_.y; }

}  // namespace engine
