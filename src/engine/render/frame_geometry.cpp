#include "engine/render/frame_geometry.h"

namespace engine {

void FrameGeometry::Clear() {
  vertices.clear();
  commands.clear();
  stats = {};
}

}  // namespace engine
