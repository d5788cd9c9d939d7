/*
 * Runs the dialog that confirms a sale: Populate remembers the tower's id and fills in the picture
 * and price, and a button click then sells or just closes. Populate has to come before the sell
 * click, which acts on the remembered id. Both kinds of click end by deactivating the dialog's
 * object, so the same dialog serves the next sale.
 */
#include "game/ui/tower_details/sell_tower_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/build_manager.h"
#include "game/battle/tower.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/services/audio_controller.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

Tower* SellTowerUI::currentTower() const { return towerId_ ? BuildManager::FindTower(*towerId_) : nullptr; }

void SellTowerUI::OnEnable() {
  // The dialog is enabled at each opening; without this guard the buttons would be subscribed
  // again each time.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (engine::Button* b = fallback.Get()) clicks_[0] = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = closeButton.Get()) clicks_[1] = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = cancelButton.Get()) clicks_[2] = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = sellButton.Get()) clicks_[3] = b->onClick.Subscribe([this] { ClickSell(); });
}

void SellTowerUI::Populate(Tower* towerToSell) {
  // Cleared first, so that a null tower leaves nothing to sell and the sell click merely closes
  // the dialog.
  towerId_.reset();
  if (!towerToSell) return;
  towerId_ = towerToSell->id();
  const TowerTemplate& type = *towerToSell->towerTemplate();
  if (engine::UiImage* icon = towerIcon.Get()) {
    if (engine::ImageRef sprite = TraySprites::Find(type.TrayImage)) icon->sprite = sprite;
  }
  // The price depends on the type, the tower's level and the count held for that type. The counts
  // are keyed by the template's address.
  const auto count = BuildManager::AllTowerCounts.find(&type);
  if (count == BuildManager::AllTowerCounts.end()) return;
  if (engine::Text* price = salePrice.Get()) {
    price->SetText(CalcUtils::FormatNumber(CalcUtils::GetSellPrice(type, towerToSell->Level(), count->second), true));
  }
}

void SellTowerUI::ClickSell() {
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  // Looked up again at the click, since the tower may have gone while the dialog was open; the
  // dialog closes in either case.
  if (Tower* tower = currentTower(); tower && GameMain::BuildManager) GameMain::BuildManager->SellTower(*tower);
  CloseDialog();
}

void SellTowerUI::ClickClose() {
  UiSounds::PlayClick();
  CloseDialog();
}

void SellTowerUI::CloseDialog() { sceneObject().SetActive(false); }

}  // namespace bastivor
