// Turns a sound's world position into the pan of a stereo mixer: an angle clockwise from straight
// ahead and a distance byte (0 = at the listener, 255 = farthest), on the ground plane. Looking along
// +z, +x is to the right, as the battlefield camera sees it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

struct PanPosition {
  std::int16_t angle = 0;     // degrees, 0..359: 0 ahead, 90 right, 180 behind, 270 left
  std::uint8_t distance = 0;  // 0..kFarthest
};

class ListenerPan {
 public:
  // Within this many world units a sound plays at full loudness.
  static constexpr float kNearRadius = 6.f;
  // At and beyond this it is as quiet as it gets; the battlefield is 16 deep, so nothing goes mute.
  static constexpr float kFarRadius = 30.f;
  static constexpr std::uint8_t kFarthest = 180;

  static PanPosition Compute(const glm::vec3& listener, const glm::vec3& forward, const glm::vec3& source);
};

}  // namespace engine
