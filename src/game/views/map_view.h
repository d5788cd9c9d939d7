// Keeps the battlefield's ground and scenery in step with the map the build manager plays: when the
// map changes (a prestige moves to the next one) the old map's visual goes and the new one's appears.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"

namespace bastivor {

struct MapTemplate;

class MapView : public engine::Behaviour {
 public:
  // Shows this map now (none: nothing), replacing the one shown.
  void Show(const MapTemplate* map);
  const MapTemplate* shownMap() const { return shown_; }
  engine::SceneHandle mapObject() const { return object_; }

 protected:
  void Update() override;

 private:
  const MapTemplate* shown_ = nullptr;
  engine::SceneHandle object_;
};

}  // namespace bastivor
