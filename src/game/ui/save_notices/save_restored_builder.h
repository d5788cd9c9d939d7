// Builds the start-up message that the save file did not read on the dialog layer, with the behaviour
// that fills and opens it.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class SaveRestoredUI;

SaveRestoredUI* BuildSaveRestored(engine::SceneObject& dialogLayer);

}  // namespace bastivor
