// Pictures of the models for the interface (the tower tray, the upgrade icons): a visual template's
// model parts drawn at start-up from the front and a little above, under the battlefield's sun, into
// an RGBA image of their own. No renderer backend is involved: the engine's CPU pass makes the screen
// triangles and a small scan converter here fills them, so this works headless as well.
#pragma once

#include "engine/core/color.h"
#include "engine/render/image.h"
#include "engine/scene/visual_template.h"

namespace bastivor {

class ModelPortrait {
 public:
  // A size × size picture of the template's visible model parts (markers such as the range circle,
  // the selection disc and the upgrade marker, ground decals and inactive nodes are left out), framed to fit, on
  // `background`. Null when the size is not from 8 to 1024 or the template has no visible part.
  static engine::ImageRef Render(const engine::VisualTemplate& visual, int size,
                                 engine::Color background = {0.f, 0.f, 0.f, 0.f});
};

}  // namespace bastivor
