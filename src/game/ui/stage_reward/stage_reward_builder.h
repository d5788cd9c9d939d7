// Builds the stage reward's claim button: a gem, the stage it is for and the amount, hidden until a
// reward waits.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class StageRewardUI;

// `parent` holds the button, placed at its top-right corner `top` pixels down.
StageRewardUI* BuildStageReward(engine::SceneObject& parent, float top = 96.f);

}  // namespace bastivor
