// The few rotations the views need: a look rotation with +z forward (the scene's convention), the
// heading of a rotation alone, and the rotation that keeps a world-space canvas parallel to the screen.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bastivor {

class ViewMath {
 public:
  // Local +z along `direction`; identity for a zero direction. Straight up or down picks another up.
  static glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.f, 1.f, 0.f});
  // The turn about the vertical axis that points +z where the rotation points it, ignoring pitch and roll.
  static glm::quat Heading(glm::quat rotation);
  // Yaw in degrees of a rotation's forward axis, 0 along +z, 90 along +x.
  static float HeadingDegrees(glm::quat rotation);
};

}  // namespace bastivor
