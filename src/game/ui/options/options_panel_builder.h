// Fills the options tab's panel: a switch row each for music, sound effects, selling towers and the
// 60-frames option; the two lines about what the game earns while away; the statistics grid (gold
// multiplier, then every tower type); and the website button, when the content names a website. They
// sit on a list that scrolls inside the panel, as a 3:4 screen cannot show them all at once.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class OptionsScreenUI;

// `panel` is the tab's full panel (its title already at the top).
OptionsScreenUI* BuildOptionsPanel(engine::SceneObject& panel);

}  // namespace bastivor
