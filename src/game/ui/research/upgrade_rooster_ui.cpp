/*
 * Shows or hides the research alert, depending on whether the gold balance covers at least one
 * outstanding gold upgrade.
 */
#include "game/ui/research/upgrade_rooster_ui.h"

#include "game/core/game_main.h"
#include "game/economy/currency_profile.h"
#include "game/progression/upgrade_controller.h"

namespace bastivor {

void UpgradeRoosterUI::CheckRooster() {
  const ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  const CurrencyProfile* gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
  bool affordable = false;
  // Without a controller or a gold profile, affordable stays false and the badge is hidden.
  if (upgrades && gold) {
    for (const UpgradeTemplatePtr& u : upgrades->OutstandingResearch()) {
      if (u->CurrencyType == CurrencyType::Gold && gold->CanAfford(u->Cost)) {
        affordable = true;
        // One hit settles it, so the rest need no check.
        break;
      }
    }
  }
  if (affordable) {
    ShowRooster();
  } else {
    HideRooster();
  }
}

}  // namespace bastivor
