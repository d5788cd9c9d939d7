/*
 * Decides whether the badge shows: hidden once the panel has set dismissedRooster, or while no
 * prestige alert holds.
 */
#include "game/ui/prestige/prestige_rooster_ui.h"

#include "game/economy/calc_utils.h"
#include "game/ui/prestige/prestige_panel_ui.h"

namespace bastivor {

void PrestigeRoosterUI::CheckRooster() {
  if (PrestigePanelUI::dismissedRooster || !CalcUtils::ShouldRoosterPrestige()) {
    HideRooster();
  } else {
    ShowRooster();
  }
}

}  // namespace bastivor
