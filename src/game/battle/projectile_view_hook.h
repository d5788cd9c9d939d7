// What a shot tells its visual. Owned by the shot; null headless.
#pragma once

#include <glm/vec3.hpp>

namespace bastivor {

class ProjectileViewHook {
 public:
  virtual ~ProjectileViewHook() = default;
  // Every frame of a homing shot.
  virtual void NewPosition(const glm::vec3& position, const glm::vec3& targetPosition) = 0;
  // A lobbed shot's arc, started once: from where the visual stands to the aim point.
  virtual void Jump(const glm::vec3& targetPosition, float height, float duration) = 0;
  // Impact: play out and go.
  virtual void Delete() = 0;
};

}  // namespace bastivor
