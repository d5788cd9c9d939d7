/*
 * Puts one upgrade's price and icon on the bulk-buy row and passes a click on to the panel's
 * TryMultiBuy; the row has no say in what is bought.
 */
#include "game/ui/research/multi_buy_upgrade_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ui/research/global_upgrade_panel_ui.h"
#include "game/ui/research/upgrade_icon_art.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"

namespace bastivor {

void MultiBuyUpgradeUI::Populate(const UpgradeTemplatePtr& upgradeTemplate, GlobalUpgradePanelUI* panel) {
  // Set before the null check, so the row knows its panel even when there is no upgrade to price.
  owner = engine::BehaviourHandle<GlobalUpgradePanelUI>(panel);
  if (!upgradeTemplate) return;
  if (CurrencySensitiveButtonUI* c = cost.Get())
    c->Populate(upgradeTemplate->Cost, upgradeTemplate->CurrencyType, false);
  if (engine::Button* b = purchaseButton.Get()) click_ = b->onClick.Subscribe([this] { TryPurchase(); });
  if (engine::UiImage* i = icon.Get()) i->sprite = UpgradeIconArt::For(*upgradeTemplate);
}

void MultiBuyUpgradeUI::TryPurchase() {
  if (GlobalUpgradePanelUI* panel = owner.Get()) panel->TryMultiBuy();
}

}  // namespace bastivor
