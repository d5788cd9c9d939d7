// Builds the boost bar on the battle screen, its boost dialog and the dialog's failure message (both in
// the dialog layer, over everything else).
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class BoostBarUI;

// `parent` (the battlefield's overlay strip) holds the bar, at its right end and as tall as it.
BoostBarUI* BuildBoostBar(engine::SceneObject& parent, engine::SceneObject& dialogLayer);

}  // namespace bastivor
