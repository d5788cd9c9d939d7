// The main camera's ray through the pointer, which drives a tower being dragged. Absent headless: the
// drag then moves only when DragTower is called directly.
#pragma once

#include <optional>

#include "game/battle/ground_ray.h"

namespace bastivor {

class PointerRayHook {
 public:
  virtual ~PointerRayHook() = default;
  virtual std::optional<GroundRay> PointerRay() const = 0;
};

}  // namespace bastivor
