/*
 * Compares the build manager's map with the one last shown at every update and swaps the visual
 * when the pointers differ. No build manager counts as no map, which clears the scenery.
 */
#include "game/views/map_view.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/core/map_template.h"
#include "game/views/visual_library.h"

namespace bastivor {

void MapView::Update() {
  const MapTemplate* current = GameMain::BuildManager ? GameMain::BuildManager->currentMap() : nullptr;
  if (current != shown_) Show(current);
}

void MapView::Show(const MapTemplate* map) {
  engine::Destroy(object_);
  object_ = {};
  // Recorded before the lookup, so a map without a loaded visual is warned about once and not at
  // every update.
  shown_ = map;
  if (!map) return;
  const engine::VisualTemplate* visual = VisualLibrary::Find(map->visualTemplate);
  if (!visual) {
    engine::Log::Warning("Map {0} names the visual template \"{1}\", which is not loaded; the ground stays empty",
                         map->name, map->visualTemplate);
    return;
  }
  if (engine::SceneObject* o = sceneObject().scene().Instantiate(*visual, glm::vec3(0.f), &sceneObject())) {
    object_ = o->Handle();
  }
}

}  // namespace bastivor
