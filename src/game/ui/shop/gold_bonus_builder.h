// Builds the gold bonus offer (the first block of the shop's list) and its alert badge on the shop tab.
#pragma once

#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

class GoldBonusShopUI;
class PopupDialogUI;

// The offer as the next block of a vertical list, wired the first time it is shown; `failDialog` is the
// message shown when no video is ready (the shop's).
GoldBonusShopUI* BuildGoldBonusPanel(engine::SceneObject& list, engine::BehaviourHandle<PopupDialogUI> failDialog);

// The badge on the shop tab that pops in while a bonus is ready.
void BuildGoldBonusBadge(engine::SceneObject& tab);

}  // namespace bastivor
