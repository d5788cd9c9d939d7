// The two markers of a build node as the player sees them. Owned by the node; null headless.
#pragma once

#include <glm/vec3.hpp>

namespace bastivor {

class BuildNodeViewHook {
 public:
  virtual ~BuildNodeViewHook() = default;
  virtual void ShowFreeMarker(bool shown, float opacity) = 0;
  virtual void ShowSelectedMarker(bool shown, const glm::vec3& scale) = 0;
};

}  // namespace bastivor
