// Fills the shop tab's panel: the placeholder shown until the shop first opens, the list the shop then
// builds (the gold bonus offer, then one row per time warp of the configuration behind their offered
// and withheld looks), the shop's two dialogs, and the gold bonus badge on the shop tab.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class ShopUI;

// `panel` is the tab's full panel (its title already at the top); `shopTab` may be null. The panel is
// left hidden: the tab row shows it, and the shop builds its list then.
ShopUI* BuildShopPanel(engine::SceneObject& panel, engine::SceneObject& dialogLayer, engine::SceneObject* shopTab);

}  // namespace bastivor
