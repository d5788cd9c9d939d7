// Builds the boost bar on the battle screen, its boost dialog and the dialog's failure message (both in
// the dialog layer, over everything else), and the gold bonus offer with its badge.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class BoostBarUI;
class GoldBonusShopUI;

// `parent` holds the bar, placed at its top-right corner.
BoostBarUI* BuildBoostBar(engine::SceneObject& parent, engine::SceneObject& dialogLayer);

// The gold bonus offer as the next block of a vertical list (the shop's), wired the first time it is
// shown, with a failure dialog of its own in the layer (the shop may point it at its own). The badge
// goes on `tab` when one is given.
GoldBonusShopUI* BuildGoldBonusPanel(engine::SceneObject& list, engine::SceneObject& dialogLayer,
                                     engine::SceneObject* tab);

}  // namespace bastivor
