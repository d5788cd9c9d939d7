// Builds the stage reward's claim button: a gem, the stage it is for and the amount, hidden until a
// reward waits.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class StageRewardUI;

// `parent` (the battlefield's overlay strip) holds the button, as tall as the strip, `width` wide and
// `right` pixels in from its right edge.
StageRewardUI* BuildStageReward(engine::SceneObject& parent, float right, float width);

}  // namespace bastivor
