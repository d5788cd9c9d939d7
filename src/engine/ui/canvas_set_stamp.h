// Whether what a pass found under a set of canvases still holds: the same canvases, in the same order,
// and no scene of theirs has changed shape since (each scene's last change against the clock then).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

class CanvasSetStamp {
 public:
  bool Current(const std::vector<Canvas*>& now) const {
    if (!found_ || now != canvases_) return false;
    for (const Canvas* canvas : now) {
      if (canvas->sceneObject().scene().lastChange() > foundAt_) return false;
    }
    return true;
  }
  // What depends on `now` was found again, at this point of the scenes' change clock.
  void Found(const std::vector<Canvas*>& now) {
    canvases_ = now;
    foundAt_ = Scene::changeClock();
    found_ = true;
  }

 private:
  std::vector<Canvas*> canvases_;
  std::uint64_t foundAt_ = 0;
  bool found_ = false;
};

}  // namespace engine
