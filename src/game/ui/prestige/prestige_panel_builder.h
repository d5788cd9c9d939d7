// Fills the prestige tab's panel: gold earned, points and bonus, the explanation, the progress bar
// towards the minimum or the prestige button, the confirmation with its two kinds of prestige, and the
// alert badge on the prestige tab.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class PrestigePanelUI;

// `panel` is the tab's full panel (its title already at the top); `prestigeTab` may be null.
PrestigePanelUI* BuildPrestigePanel(engine::SceneObject& panel, engine::SceneObject& dialogLayer,
                                    engine::SceneObject* prestigeTab);

}  // namespace bastivor
