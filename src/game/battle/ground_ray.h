// A ray in world space, as the camera casts it through the pointer.
#pragma once

#include <glm/vec3.hpp>

namespace bastivor {

struct GroundRay {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, -1.f, 0.f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bastivor
