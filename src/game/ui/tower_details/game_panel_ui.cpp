/*
 * Switches between two canvas groups, the build panel and the upgrade panel, in answer to events
 * from the tower views, the tabs, the build manager and the game. Every way of closing ends in
 * CloseUpgradePanel, which fades the panels, clears the shown flag and raises OnCloseUpgradePanel.
 * The tower is remembered by id and looked up when needed. Fades work on alpha, while input is
 * switched at once.
 */
#include "game/ui/tower_details/game_panel_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/widgets/tabbed_ui.h"
#include "game/ui/widgets/ui_sounds.h"
#include "game/views/tower_view.h"

namespace bastivor {

Tower* GamePanelUI::currentTower() const {
  // The id is resolved on each call, so a tower that has been removed comes back as null instead
  // of a dangling pointer.
  return currentTowerId_ ? BuildManager::FindTower(*currentTowerId_) : nullptr;
}

void GamePanelUI::Awake() {
  if (engine::Button* close = closeUpgradePanelButton.Get()) {
    closeClick_ = close->onClick.Subscribe([this] { CloseUpgradePanelClick(); });
  }
}

void GamePanelUI::OnEnable() {
  // The subscriptions last across a disable, so enabling again must not add a second set or reset
  // the panels.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  // The close button may have been set after Awake (a panel built in code).
  if (!closeClick_.Active()) {
    if (engine::Button* close = closeUpgradePanelButton.Get()) {
      closeClick_ = close->onClick.Subscribe([this] { CloseUpgradePanelClick(); });
    }
  }
  // Set, not Show: the starting state has to be there at once, without a fade.
  Set(buildPanel.Get(), true);
  Set(upgradePanel.Get(), false);
  open_ = TowerView::OnOpenTowerDetails.Subscribe([this](Tower* t, TowerView* v) { OpenTowerDetails(t, v); });
  close_ = TowerView::OnCloseTowerDetails.Subscribe([this] { CloseTowerDetails(); });
  changeTab_ = TabbedUI::OnChangeTab.Subscribe([this] { CloseUpgradePanel(); });
  sell_ = BuildManager::OnSellTower.Subscribe([this](const TowerTemplatePtr& t) { CloseTowerDetails(t); });
  softPrestige_ = GameMain::OnSoftPrestige.Subscribe([this] { CloseUpgradePanel(); });
}

void GamePanelUI::OpenTowerDetails(Tower* tower, TowerView*) {
  if (!tower) return;
  currentTowerId_ = tower->id();
  // Filled before the fade starts, so the panel does not appear with the previous tower's figures.
  if (TowerUpgradePanelUI* panel = upgradePanelUI.Get()) panel->Populate(tower);
  Show(upgradePanel.Get());
  Hide(buildPanel.Get());
  detailsShown_ = true;
}

void GamePanelUI::CloseTowerDetails() { CloseUpgradePanel(); }

void GamePanelUI::CloseTowerDetails(const TowerTemplatePtr&) { CloseUpgradePanel(); }

// The click sound belongs to the button alone; closing through an event stays silent.
void GamePanelUI::CloseUpgradePanelClick() {
  UiSounds::PlayClick();
  CloseUpgradePanel();
}

void GamePanelUI::CloseUpgradePanel() {
  Hide(upgradePanel.Get());
  Show(buildPanel.Get());
  detailsShown_ = false;
  // The id is not cleared on closing, so listeners still get the tower if it stands, and closing
  // twice reports the same tower twice.
  OnCloseUpgradePanel.Raise(currentTower());
}

void GamePanelUI::Set(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  // A fade still running would overwrite the alpha set below on its next step.
  engine::Tweens::Kill(group);
  group->alpha = shown ? 1.f : 0.f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

void GamePanelUI::Show(engine::CanvasGroup* group) { Fade(group, true); }

void GamePanelUI::Hide(engine::CanvasGroup* group) { Fade(group, false); }

void GamePanelUI::Fade(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  // Input changes before the fade, so a panel on its way out takes no more taps during its 0.25
  // seconds.
  group->interactable = shown;
  group->blocksRaycasts = shown;
  // A quick open and close must not leave two fades pulling against each other.
  engine::Tweens::Kill(group);
  // The tween's functions capture this handle instead of the raw pointer, because the group may be
  // destroyed while the fade runs. SetTarget ties the tween to the group, which is what Kill looks
  // for.
  engine::BehaviourHandle<engine::CanvasGroup> handle(group);
  engine::Tweens::Fade([handle] { return handle ? handle->alpha : 0.f; },
                       [handle](float a) {
                         if (handle) handle->alpha = a;
                       },
                       shown ? 1.f : 0.f, kFadeSeconds)
      .SetTarget(group)
      .SetLink(group->sceneObject());
}

}  // namespace bastivor
