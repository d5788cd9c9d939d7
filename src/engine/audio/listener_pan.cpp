/*
 * Drops the height, splits the offset to the source into parts ahead and to the right for the
 * angle, and maps its length linearly onto the distance byte.
 */
#include "engine/audio/listener_pan.h"

#include <algorithm>
#include <cmath>

namespace engine {

PanPosition ListenerPan::Compute(const glm::vec3& listener, const glm::vec3& forward, const glm::vec3& source) {
  float fx = forward.x;
  float fz = forward.z;
  float length = std::hypot(fx, fz);
  // Looking straight down (or at nothing) has no ground direction: take the camera's usual +z.
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    fx = 0.f;
    fz = 1.f;
    length = 1.f;
  }
  fx /= length;
  fz /= length;
  const float dx = source.x - listener.x;
  const float dz = source.z - listener.z;
  const float ahead = dx * fx + dz * fz;
  // Facing +z (fx 0, fz 1) this is dx, so a source at +x gets 90 degrees.
  const float right = dx * fz - dz * fx;
  const float distance = std::hypot(dx, dz);

  PanPosition pan;
  if (!std::isfinite(distance)) return pan;
  if (distance > 1e-4f) {
    float degrees = std::atan2(right, ahead) * 180.f / 3.14159265f;
    if (degrees < 0.f) degrees += 360.f;
    // 359.6 rounds to 360, which the modulo turns into 0.
    pan.angle = static_cast<std::int16_t>(std::lround(degrees) % 360);
  }
  // At 18 units t is 12 / 24 = 0.5, so the byte is 90.
  const float t = std::clamp((distance - kNearRadius) / (kFarRadius - kNearRadius), 0.f, 1.f);
  pan.distance = static_cast<std::uint8_t>(std::lround(t * kFarthest));
  return pan;
}

}  // namespace engine
