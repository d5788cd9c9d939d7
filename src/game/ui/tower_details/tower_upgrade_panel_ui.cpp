/*
 * Shows one tower's details and carries out its upgrade and sale. Populate stores the tower's id
 * instead of a pointer, and later steps look the tower up again through tower(), so once it is
 * gone Refresh and PurchaseUpgrade do nothing. Refresh rewrites the level, the stat lines and the
 * price; it runs from Populate, after a purchase, and when the buy multiplier changes or an
 * upgrade is purchased. Pulses of the held upgrade button lead to PurchaseUpgrade, clicks on the
 * sell button to SellTower.
 */
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"

#include <fmt/format.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/build_manager.h"
#include "game/battle/tower.h"
#include "game/battle/tower_level_purchase.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/tower_details/sell_tower_ui.h"
#include "game/ui/tower_details/stats_display_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

namespace {

constexpr float kPunchSeconds = 0.25f;

void PlayPurchase() {
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
}

std::string GroupThousands(std::int64_t value) {
  const bool negative = value < 0;
  const std::string digits = std::to_string(negative ? -value : value);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to be written are a multiple of three: 12345 gets it
    // at i = 2, giving "12,345". The i > 0 test keeps "123" from becoming ",123", and the sign is
    // kept apart so that it is not counted.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

Tower* TowerUpgradePanelUI::tower() const { return towerId_ ? BuildManager::FindTower(*towerId_) : nullptr; }

void TowerUpgradePanelUI::OnEnable() {
  // The subscriptions are made on the first enable only, so the button handles must be set by
  // then: a missing button is skipped and not tried again.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  multiplier_ = MultiBuyController::OnNewMultiplier.Subscribe([this] { Refresh(); });
  research_ = UpgradeController::OnUpgradePurchased.Subscribe([this] { Refresh(); });
  if (RepeatingButtonUI* upgrade = UpgradeButton.Get())
    hold_ = upgrade->onHold.Subscribe([this] { PurchaseUpgrade(); });
  if (engine::Button* sell = sellButton.Get()) sellClick_ = sell->onClick.Subscribe([this] { SellTower(); });
}

void TowerUpgradePanelUI::Punch(engine::Transform& t, float size, float delay) {
  // Stopping the old tween and going back to scale 1 keeps a punch that interrupts another from
  // starting at an in-between size.
  engine::Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  engine::Tween punch = engine::Tweens::PunchScale(t, size, kPunchSeconds);
  if (delay > 0) punch.SetDelay(delay);
}

void TowerUpgradePanelUI::Populate(Tower* shown) {
  if (!shown) return;
  towerId_ = shown->id();
  towerTemplate = shown->towerTemplate();
  if (engine::Text* name = towerNameText.Get()) {
    name->SetText(towerTemplate->TowerName);
    Punch(name->transform(), 0.05f, 0.05f);
  }
  if (engine::UiImage* image = towerImage.Get()) {
    if (engine::ImageRef sprite = TraySprites::Find(towerTemplate->TrayImage)) image->sprite = sprite;
    Punch(image->transform(), 0.05f, 0.f);
  }
  if (engine::Button* sell = sellButton.Get()) {
    sell->sceneObject().SetActive(GameMain::PlayerProfile && GameMain::PlayerProfile->sellEnabled);
  }
  // Needs the id and the template set above, or it returns early. The level's punch comes after it
  // because Refresh kills the tweens on that text.
  Refresh();
  if (engine::Text* level = levelText.Get()) Punch(level->transform(), 0.05f, 0.1f);
}

void TowerUpgradePanelUI::Refresh() {
  Tower* shown = tower();
  if (!shown || !towerTemplate) return;
  const TowerTemplate& type = *towerTemplate;
  if (engine::Text* level = levelText.Get()) {
    engine::Tweens::Kill(&level->transform());
    level->transform().SetLocalScale(1.f);
    level->SetText(LevelText(shown->Level()));
  }
  if (engine::Text* description = descriptionText.Get()) {
    description->SetText(type.TowerDescription);
    // The gains preview what the next purchase brings: near the maximum, only the levels left.
    const std::int32_t gained = TowerLevelPurchase::LevelsGained(*shown, -1);
    const double d0 = CalcUtils::GetTowerDamage(type, shown->Level());
    const double d1 = CalcUtils::GetTowerDamage(type, shown->Level() + gained);
    const double s = static_cast<double>(CalcUtils::GetTowerSpeed(type));
    if (StatsDisplayUI* damage = damageStat.Get()) {
      // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
      damage->Populate("Damage", CalcUtils::FormatNumber(d0, false), '+' + CalcUtils::FormatNumber(d1 - d0, false));
    }
    // The speed comes from the template alone, not from the level, so a purchase adds nothing and
    // the gain stays empty.
    if (StatsDisplayUI* speed = speedStat.Get()) speed->Populate("Speed", FormatSpeed(s), "");
    // Damage divided by the seconds per attack: 10 damage at 2 attacks per second is 10 / 0.5 =
    // 20. The gain uses the same speed on the damage difference.
    if (StatsDisplayUI* dps = dpsStat.Get()) {
      dps->Populate(type.SplashRadius > 0 ? "Area DPS" : "DPS", CalcUtils::FormatNumber(d0 / (1.0 / s), false),
                    '+' + CalcUtils::FormatNumber((d1 - d0) / (1.0 / s), false));
    }
  }
  if (CurrencySensitiveButtonUI* cost = currencyUpgradeButton.Get()) {
    cost->Populate(PurchaseCost(*shown), CurrencyType::Gold, false);
  }
}

double TowerUpgradePanelUI::PurchaseCost(const Tower& tower) {
  // At the maximum nothing can be bought; the button still names what the quantity would cost.
  if (TowerLevelPurchase::LevelsGained(tower, -1) <= 0) {
    return CalcUtils::GetTowerUpgradeCost(*tower.towerTemplate(), tower.Level(), -1);
  }
  return TowerLevelPurchase::Cost(tower, -1);
}

void TowerUpgradePanelUI::PurchaseUpgrade() {
  Tower* shown = tower();
  if (!shown || !GameMain::PlayerProfile) return;
  if (shown->Level() >= shown->towerTemplate()->maximumLevel) {
    UiSounds::PlayClick();
    return;
  }
  // Charges only the levels actually gained, so the last steps below the maximum cost what they give.
  if (TowerLevelPurchase::TryBuy(*shown, -1, GameMain::PlayerProfile->Gold) != TowerLevelPurchase::Outcome::Bought) {
    // Any outcome but Bought ends the pulse without sound, refresh or punch.
    return;
  }
  PlayPurchase();
  Refresh();
  if (engine::Text* level = levelText.Get()) Punch(level->transform(), 0.25f, 0.f);
}

void TowerUpgradePanelUI::SellTower() {
  UiSounds::PlayClick();
  Tower* shown = tower();
  if (shown && GameMain::BuildManager && GameMain::BuildManager->CanSellTower()) {
    if (SellTowerUI* dialog = sellTowerDialog.Get()) {
      dialog->sceneObject().SetActive(true);
      dialog->Populate(shown);
    }
    // Returns even when the dialog handle is empty, so the error below is kept for a missing
    // tower, a missing build manager or a refused sale.
    return;
  }
  if (PopupDialogUI* error = sellError.Get()) {
    error->sceneObject().SetActive(true);
    error->Populate();
  }
}

std::string TowerUpgradePanelUI::FormatSpeed(double attacksPerSecond) {
  std::string text = fmt::format("{:.2f}", attacksPerSecond);
  // Trims only behind a decimal point: "1.50" becomes "1.5", and "2.00" loses its zeros and then
  // the point to become "2". The loop stops at the point at the latest, so the zeros of "10.00"
  // before it stay.
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string TowerUpgradePanelUI::LevelText(std::int32_t level) { return "Level " + GroupThousands(level); }

}  // namespace bastivor
