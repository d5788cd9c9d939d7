#include "game/ui/global_upgrade_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_main.h"
#include "game/progression/upgrade_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/currency_sensitive_button_ui.h"
#include "game/ui/upgrade_icon_art.h"

namespace bastivor {
namespace {

// Thousands separators and at most three decimals, trailing zeros dropped: 2 reads 2, 12000 reads
// 12,000, 1.025 reads 1.025. Research factors are mostly a little above 1, and rounding them to whole
// numbers made every row read "x1", as if the upgrade did nothing.
std::string FactorText(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const double rounded = std::round(value * 1000.0) / 1000.0;
  if (std::fabs(rounded) >= 1e15) return fmt::format("{:.0f}", rounded);
  std::string text = fmt::format("{:.3f}", std::fabs(rounded));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  const std::size_t point = std::min(text.find('.'), text.size());
  for (int i = static_cast<int>(point) - 3; i > 0; i -= 3) text.insert(static_cast<std::size_t>(i), ",");
  return rounded < 0 ? "-" + text : text;
}

}  // namespace

std::string GlobalUpgradeUI::DescriptionFor(const UpgradeTemplate& u) {
  const std::string v = FactorText(u.UpgradeValue);
  const std::string s = u.AffectedTower ? u.AffectedTower->TowerName : "All";
  switch (u.UpgradeType) {
    case UpgradeType::TowerAttackSpeed:
      return s + " speed increased x" + v;
    case UpgradeType::TowerDamage:
      return s + " damage increased x" + v;
    case UpgradeType::AllGold:
      return "All gold gains increased by x" + v;
    case UpgradeType::Other:
      break;
  }
  return u.UpgradeDescription;
}

void GlobalUpgradeUI::Populate(const UpgradeTemplatePtr& upgradeTemplate) {
  upgrade_ = upgradeTemplate;
  if (!upgrade_) return;
  if (engine::Text* t = upgradeName.Get()) t->SetText(upgrade_->UpgradeName);
  if (engine::Text* t = description.Get()) t->SetText(DescriptionFor(*upgrade_));
  if (CurrencySensitiveButtonUI* c = cost.Get()) c->Populate(upgrade_->Cost, upgrade_->CurrencyType, false);
  if (engine::Button* b = purchaseButton.Get()) {
    click_ = b->onClick.Subscribe([this] { TryPurchase(upgrade_); });
  }
  if (engine::UiImage* i = icon.Get()) i->sprite = UpgradeIconArt::For(upgrade_->Image);
}

void GlobalUpgradeUI::TryPurchase(const UpgradeTemplatePtr& upgradeTemplate) {
  ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  if (!upgrades || !upgradeTemplate) return;
  // Keep the record: the purchase rebuilds the list, which may drop the last reference to it.
  const UpgradeTemplatePtr keep = upgradeTemplate;
  if (!upgrades->TryUnlockNewUpgrade(keep)) return;
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  engine::Destroy(&sceneObject());
}

}  // namespace bastivor
