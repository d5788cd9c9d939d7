// Fills the research tab's panel: the buy-quantity button beside the title, a scrolling list run by
// the global upgrades panel (rows, bulk-buy row and hidden-upgrades marker made from the templates
// here), and the alert badge on the research tab.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class GlobalUpgradePanelUI;

// `panel` is the tab's full panel (its title already at the top); `researchTab` may be null.
GlobalUpgradePanelUI* BuildGlobalUpgradePanel(engine::SceneObject& panel, engine::SceneObject* researchTab);

}  // namespace bastivor
