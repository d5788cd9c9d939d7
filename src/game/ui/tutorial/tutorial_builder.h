// Builds the tutorial's hint dialog in the dialog layer (picture, text and an OK button, closed also by
// a tap around it) and the tutorial that fills it.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class TutorialUI;

// Starts at once on an active layer: a fresh profile sees its first hint straight away.
TutorialUI* BuildTutorial(engine::SceneObject& dialogLayer);

}  // namespace bastivor
