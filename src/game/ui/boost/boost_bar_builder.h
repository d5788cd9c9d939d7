// Builds the boost bar on the battle screen, its boost dialog and the dialog's failure message (both in
// the dialog layer, over everything else).
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class BoostBarUI;

// `parent` holds the bar, placed at its top-right corner.
BoostBarUI* BuildBoostBar(engine::SceneObject& parent, engine::SceneObject& dialogLayer);

}  // namespace bastivor
