// Where a camera of fixed rotation and field of view must stand so that a set of world points fills a
// rectangle of the screen as far as it can, every point staying inside: how the battlefield is framed
// between the interface's bands on windows of any shape.
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <span>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class CameraFit {
 public:
  // The position for `camera` (its rotation, field of view and viewport as they are) from which every
  // point projects into `area` (logical pixels, y down) and at least one point touches each edge of
  // the tighter axis; along the other axis the points are centred. None when there are no points, the
  // area is empty or no position sees every point in front of the camera.
  static std::optional<glm::vec3> Position(const Camera& camera, std::span<const glm::vec3> points,
                                           const ScreenRect& area);
};

}  // namespace engine
