// Builds the message that a save failed on the dialog layer, over the other dialogs, with the
// behaviour that opens it.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class SaveFailureUI;

SaveFailureUI* BuildSaveFailure(engine::SceneObject& dialogLayer);

}  // namespace bastivor
