/*
 * Fills one research row from an upgrade record and turns a click on it into a purchase. Populate
 * stores the record in upgrade_, and the click handler reads it from there when pressed, so the
 * row buys what it was last filled with. A purchase that goes through plays a sound and destroys
 * the row; a refused one returns before either step.
 */
#include "game/ui/research/global_upgrade_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_main.h"
#include "game/progression/upgrade_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/research/upgrade_icon_art.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/factor_text.h"

namespace bastivor {

std::string GlobalUpgradeUI::DescriptionFor(const UpgradeTemplate& u) {
  // Research factors are mostly a little above 1: rounded to whole numbers every row would read "x1".
  const std::string v = FactorText::Decimals(u.UpgradeValue, 3);
  // No tower on the record means the upgrade covers them all, so the text reads "All damage
  // increased x...".
  const std::string s = u.AffectedTower ? u.AffectedTower->TowerName : "All";
  switch (u.UpgradeType) {
    case UpgradeType::TowerAttackSpeed:
      return s + " speed increased x" + v;
    case UpgradeType::TowerDamage:
      return s + " damage increased x" + v;
    case UpgradeType::AllGold:
      return "All gold gains increased by x" + v;
    // Has no sentence of its own: it leaves the switch and takes the record's own description.
    case UpgradeType::Other:
      break;
  }
  return u.UpgradeDescription;
}

void GlobalUpgradeUI::Populate(const UpgradeTemplatePtr& upgradeTemplate) {
  upgrade_ = upgradeTemplate;
  // A null record is stored but changes nothing on screen; TryPurchase turns it away if the button
  // is clicked.
  if (!upgrade_) return;
  if (engine::Text* t = upgradeName.Get()) t->SetText(upgrade_->UpgradeName);
  if (engine::Text* t = description.Get()) t->SetText(DescriptionFor(*upgrade_));
  if (CurrencySensitiveButtonUI* c = cost.Get()) c->Populate(upgrade_->Cost, upgrade_->CurrencyType, false);
  if (engine::Button* b = purchaseButton.Get()) {
    click_ = b->onClick.Subscribe([this] { TryPurchase(upgrade_); });
  }
  if (engine::UiImage* i = icon.Get()) i->sprite = UpgradeIconArt::For(*upgrade_);
}

void GlobalUpgradeUI::TryPurchase(const UpgradeTemplatePtr& upgradeTemplate) {
  ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  if (!upgrades || !upgradeTemplate) return;
  // Keep the record: the purchase rebuilds the list, which may drop the last reference to it.
  const UpgradeTemplatePtr keep = upgradeTemplate;
  if (!upgrades->TryUnlockNewUpgrade(keep)) return;
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  // Comes last, since it takes away the object this method runs on.
  engine::Destroy(&sceneObject());
}

}  // namespace bastivor
