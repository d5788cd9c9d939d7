/*
 * Turns one press into a tap, a hold, a scroll or a tower drag, and keeps the item's price and
 * visibility in step with the towers placed. A press starts in None; Update opens the card if it
 * lasts, OnBeginDrag moves on to PointerInScroll, and OnDrag to PointerInWorld once the finger
 * reaches the play area. heldOpen_ shuts out the other outcomes until the next press, and
 * OnEndDrag returns dragPhrase to None.
 */
#include "game/ui/tray/tower_tray_item_ui.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/ui/tray/tower_tray_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/views/main_camera.h"

namespace bastivor {

namespace {

engine::ScrollRect* ScrollOf(const engine::BehaviourHandle<TowerTrayUI>& tray) {
  TowerTrayUI* t = tray.Get();
  return t ? t->ScrollRect.Get() : nullptr;
}

}  // namespace

void TowerTrayItemUI::Populate(const TowerTemplatePtr& type, TowerTrayUI* tray) {
  towerTemplate = type;
  towerTray = engine::BehaviourHandle<TowerTrayUI>(tray);
  if (engine::UiImage* image = heroImage.Get(); image && type && !type->TrayImage.empty()) {
    if (engine::ImageRef sprite = TraySprites::Find(type->TrayImage)) image->sprite = sprite;
  }
  deploy_ = BuildManager::OnDeployTower.Subscribe([this](const TowerTemplatePtr& t) { RefreshCost(t); });
  sell_ = BuildManager::OnSellTower.Subscribe([this](const TowerTemplatePtr& t) { RefreshCost(t); });
  prestige_ = GameMain::OnHardPrestige.Subscribe([this] { OnPrestige(); });
  // Also hides the item at once if its type already stands at the cap.
  RefreshCost(type);
}

void TowerTrayItemUI::ShowCost() {
  if (CurrencySensitiveButtonUI* cost = currencyButton.Get()) {
    cost->Populate(BuildManager::GetNewTowerCost(*towerTemplate), CurrencyType::Gold, false);
  }
}

void TowerTrayItemUI::RefreshCost(const TowerTemplatePtr& refreshedTower) {
  if (!towerTemplate || refreshedTower.get() != towerTemplate.get() || !currencyButton) return;
  ShowCost();
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config) return;
  const auto count = BuildManager::AllTowerCounts.find(towerTemplate.get());
  // The count has to include the change already when the event fires: with a cap of 3, the third
  // tower hides the item and a sale down to 2 brings it back. A type with no entry counts as none
  // placed.
  const bool atCap = count != BuildManager::AllTowerCounts.end() && count->second >= config->MaximumCountPerTower;
  // A sale below the cap offers the type again at once, rather than only after the next prestige.
  sceneObject().SetActive(!atCap);
}

void TowerTrayItemUI::OnPrestige() {
  if (towerTemplate) ShowCost();
  sceneObject().SetActive(true);
}

void TowerTrayItemUI::OnPointerDown(engine::PointerEventData& data) {
  tapTime = engine::Time::timeAsDouble();
  pressed_ = true;
  heldOpen_ = false;
  pressRealtime_ = engine::Time::realtimeSinceStartup();
  // The scroll view is told of a drag at the press, not when the drag begins, and OnPointerUp ends
  // it, so the pair stays matched for taps and holds too.
  if (engine::ScrollRect* scroll = ScrollOf(towerTray)) scroll->OnBeginDrag(data);
}

void TowerTrayItemUI::Update() {
  if (!pressed_ || dragPhrase != DragPhrase::None) return;
  // At normal game speed a release after 0.3 seconds does nothing: it is too long for a tap (0.2)
  // and too short for a hold (0.5).
  if (engine::Time::realtimeSinceStartup() - pressRealtime_ < kHoldSeconds) return;
  pressed_ = false;
  heldOpen_ = true;
  if (TowerTrayUI* tray = towerTray.Get()) tray->OnHeld(towerTemplate);
}

void TowerTrayItemUI::OnBeginDrag(engine::PointerEventData&) {
  pressed_ = false;
  // After the card opened the finger may still wander: it neither scrolls nor drags a tower out.
  if (!heldOpen_) dragPhrase = DragPhrase::PointerInScroll;
}

void TowerTrayItemUI::OnDrag(engine::PointerEventData& data) {
  if (heldOpen_) return;
  engine::ScrollRect* scroll = ScrollOf(towerTray);
  if (scroll) scroll->OnDrag(data);
  if (dragPhrase == DragPhrase::PointerInScroll) {
    TowerTrayUI* tray = towerTray.Get();
    if (tray && tray->IsInPlayArea(data.position)) {
      // Off during the tower drag so the strip stays put; OnEndDrag turns it on again. From here
      // on, moving back over the tray does not return to scrolling.
      if (scroll) scroll->SetEnabled(false);
      if (GameMain::BuildManager) GameMain::BuildManager->OnDragOutTower(towerTemplate);
      dragPhrase = DragPhrase::PointerInWorld;
    }
  }
  if (dragPhrase == DragPhrase::PointerInWorld) DragPreviewTo(data.position);
}

void TowerTrayItemUI::OnPointerUp(engine::PointerEventData& data) {
  pressed_ = false;
  // Needs dragPhrase as the drag left it, so this has to run before OnEndDrag clears it; otherwise
  // a short drag would pass for a tap.
  if (dragPhrase == DragPhrase::None && !heldOpen_) {
    tapTime = engine::Time::timeAsDouble() - tapTime;
    if (tapTime <= kTapSeconds) {
      if (TowerTrayUI* tray = towerTray.Get()) tray->OnTapped(towerTemplate);
    }
  }
  if (engine::ScrollRect* scroll = ScrollOf(towerTray)) scroll->OnEndDrag(data);
}

void TowerTrayItemUI::OnEndDrag(engine::PointerEventData&) {
  if (dragPhrase == DragPhrase::PointerInWorld) {
    if (engine::ScrollRect* scroll = ScrollOf(towerTray)) scroll->SetEnabled(true);
  }
  dragPhrase = DragPhrase::None;
  // Called after a plain scroll too, when no tower was taken out.
  if (GameMain::BuildManager) GameMain::BuildManager->OnReleaseTower();
}

void TowerTrayItemUI::DragPreviewTo(glm::vec2 screenPoint) {
  BuildManager* build = GameMain::BuildManager;
  MainCamera* camera = MainCamera::GetMainCamera();
  if (!build || !build->isDragging() || !camera) return;
  const engine::Ray ray = camera->camera().ScreenPointToRay(screenPoint);
  const std::optional<float> enter = ray.HitPlaneY(0.f);
  // No hit, or one behind the camera, as when the finger points above the horizon, leaves the
  // preview where it last stood.
  if (!enter || *enter <= 0.f) return;
  build->DragTower(GroundRay{ray.origin, ray.direction}, *enter);
}

}  // namespace bastivor
