// Builds the rewarded-video card: a canvas of its own over every other one, covering the screen while
// the desktop ad service plays a video.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class VideoCardUI;

// `root` is any object of the interface scene; the card's canvas hangs under it.
VideoCardUI* BuildVideoCard(engine::SceneObject& root);

}  // namespace bastivor
