/*
 * Keeps the research list in step with what can still be bought. Reset throws the rows away and
 * builds them anew, cheapest first, from UpgradeController's outstanding research; OnEnable runs
 * it once and then ties it to purchases and hard prestiges. Buying thus feeds back into Reset,
 * even midway through TryMultiBuy, and visibleUpgrades carries the walked entries from one to the
 * other.
 */
#include "game/ui/research/global_upgrade_panel_ui.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/core/game_main.h"
#include "game/economy/currency_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "game/ui/research/multi_buy_upgrade_ui.h"

namespace bastivor {
namespace {

double PrestigePoints() {
  const CurrencyProfile* prestige = CurrencyProfile::GetCurrencyProfile(CurrencyType::Prestige);
  return prestige ? prestige->Amount() : 0;
}

}  // namespace

void GlobalUpgradePanelUI::OnEnable() {
  // Later enables keep the rows as they are; the subscriptions below keep them current.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  visibleUpgrades.clear();
  Reset();
  hardPrestige_ = GameMain::OnHardPrestige.Subscribe([this] { Reset(); });
  purchased_ = UpgradeController::OnUpgradePurchased.Subscribe([this] { Reset(); });
}

void GlobalUpgradePanelUI::Reset() {
  engine::SceneObject* list = container.Get();
  if (list) {
    // Destruction waits for the end of the frame; hidden now, the old rows leave the layout at once.
    for (std::size_t i = list->childCount(); i-- > 0;) {
      // The index is tested before it is lowered: 3 children are visited as 2, 1, 0, and an empty
      // list not at all.
      engine::SceneObject* child = list->GetChild(i);
      child->SetActive(false);
      engine::Destroy(child);
    }
  }
  visibleUpgrades.clear();
  const ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  if (!upgrades) return;

  std::vector<UpgradeTemplatePtr> sorted = upgrades->OutstandingResearch();
  // Stable, so upgrades of equal cost keep the order OutstandingResearch gave them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const UpgradeTemplatePtr& a, const UpgradeTemplatePtr& b) { return a->Cost < b->Cost; });
  const double points = PrestigePoints();
  // The emptiness test comes first because front() needs an entry; after the sort that is the
  // cheapest.
  if (!sorted.empty() && points > kMultiBuyPrestige && multiBuyUI && list) {
    if (MultiBuyUpgradeUI* row = multiBuyUI(*list)) row->Populate(sorted.front(), this);
  }

  // A limit on entries looked at, not on rows made: one skipped for its currency still uses up a
  // place.
  const std::size_t walked = std::min(sorted.size(), maxVisibleUpgrades);
  for (std::size_t i = 0; i < walked; ++i) {
    const UpgradeTemplatePtr& upgrade = sorted[i];
    if (upgrade->CurrencyType == CurrencyType::Gold ||
        (upgrade->CurrencyType == CurrencyType::Premium && points >= kPremiumPrestige)) {
      AddUpgrade(upgrade);
    }
    visibleUpgrades.push_back(upgrade);
  }
  if (walked == maxVisibleUpgrades && upgradesHiddenUI && list) upgradesHiddenUI(*list);
}

void GlobalUpgradePanelUI::AddUpgrade(const UpgradeTemplatePtr& upgradeTemplate) {
  engine::SceneObject* list = container.Get();
  if (!list || !upgradeUI) return;
  if (GlobalUpgradeUI* row = upgradeUI(*list)) row->Populate(upgradeTemplate);
}

void GlobalUpgradePanelUI::TryMultiBuy() {
  ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  if (!upgrades) return;
  // Our own copy: every success rebuilds the list and refills visibleUpgrades.
  std::vector<UpgradeTemplatePtr> dearestFirst = visibleUpgrades;
  std::stable_sort(dearestFirst.begin(), dearestFirst.end(),
                   [](const UpgradeTemplatePtr& a, const UpgradeTemplatePtr& b) { return a->Cost > b->Cost; });
  bool bought = false;
  // The purchase stands left of || so that it is tried for each upgrade; the other way round, the
  // first success would skip the rest.
  for (const UpgradeTemplatePtr& upgrade : dearestFirst) bought = upgrades->TryUnlockNewUpgrade(upgrade) || bought;
  if (bought && AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
}

}  // namespace bastivor
