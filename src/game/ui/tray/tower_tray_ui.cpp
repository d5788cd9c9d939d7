/*
 * Makes the tray's items from the configuration and answers what they report back. An item calls
 * OnTapped or OnHeld with its type when it recognises the gesture and asks IsInPlayArea during a
 * drag, while Update watches whether any item is still offered. The items decide their own
 * visibility; the tray only reads it.
 */
#include "game/ui/tray/tower_tray_ui.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/economy/currency_profile.h"
#include "game/ui/tray/drag_out_tooltip_ui.h"
#include "game/ui/tray/tower_info_card_ui.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

void TowerTrayUI::BuildItems() {
  if (built_) return;
  // Set before the checks below, so the container, the factory and the configuration must be ready
  // at the first call; a call that finds one missing is not repeated.
  built_ = true;
  engine::RectTransform* parent = container.Get();
  if (!parent) return;
  engine::SceneObject& box = parent->sceneObject();
  // Placeholders laid out in the scene go; the items take their place.
  for (std::size_t i = 0; i < box.childCount(); ++i) engine::Destroy(box.GetChild(i));
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config || !heroPanelItemTemplate) return;
  for (const TowerTemplatePtr& type : config->TowerTemplates()) {
    if (!type) continue;
    TowerTrayItemUI* item = heroPanelItemTemplate(box);
    if (!item) continue;
    // Named after its type, so a tutorial hint or a test can point at one.
    item->sceneObject().SetName("TrayItem_" + type->UniqueID);
    item->Populate(type, this);
    items_.emplace_back(item);
  }
}

void TowerTrayUI::OnTapped(const TowerTemplatePtr& towerTemplate) {
  DragOutTooltipUI* tooltip = dragTooltip.Get();
  if (!tooltip || !towerTemplate) return;
  const CurrencyProfile* gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
  // A tap on a type the player cannot afford gives neither click nor tooltip.
  if (!gold || !gold->CanAfford(BuildManager::GetNewTowerCost(*towerTemplate))) return;
  UiSounds::PlayClick();
  tooltip->Populate(*towerTemplate);
}

void TowerTrayUI::OnHeld(const TowerTemplatePtr& towerTemplate) {
  TowerInfoCardUI* card = infoCard.Get();
  if (!card || !towerTemplate) return;
  UiSounds::PlayClick();
  card->Open(towerTemplate);
}

bool TowerTrayUI::IsInPlayArea(glm::vec2 screenPoint) const {
  const engine::RectTransform* area = RectPlayArea.Get();
  if (!area) return false;
  return engine::RectTransform::Contains(area->localRect(), area->ScreenToLocalPoint(screenPoint));
}

void TowerTrayUI::Update() {
  engine::SceneObject* notice = allPlacedNotice.Get();
  if (!notice || !built_) return;
  bool anyOffered = false;
  for (const auto& item : items_) {
    // activeSelf is the item's own flag, so hiding the whole panel does not read as every type
    // being placed.
    if (const TowerTrayItemUI* ui = item.Get()) anyOffered = anyOffered || ui->sceneObject().activeSelf();
  }
  // Equal flags mean the notice is out of step: both true hides it, both false shows it. Otherwise
  // SetActive is not called.
  if (notice->activeSelf() == anyOffered) notice->SetActive(!anyOffered);
}

}  // namespace bastivor
