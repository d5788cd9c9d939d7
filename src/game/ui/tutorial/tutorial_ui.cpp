/*
 * Turns game events into one-time hints that share a single dialog. OnEnable subscribes to tower
 * deployments, enemy kills and prestiges, then tries the opening hint itself. A handler returns
 * early if its step is already recorded or its conditions fail; otherwise Show records the step,
 * fills the dialog and reports it.
 */
#include "game/ui/tutorial/tutorial_ui.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/player_profile.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

void TutorialUI::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  deployed_ = BuildManager::OnDeployTower.Subscribe([this](const TowerTemplatePtr& t) { TowerDeployed(t); });
  killed_ = SpawnManager::OnEnemyKilled.Subscribe([this](Enemy& e) { EnemyKilled(e); });
  prestige_ = GameMain::OnHardPrestige.Subscribe([this] { Prestige(); });
  playerProfile = GameMain::PlayerProfile;
  gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
  if (PopupDialogUI* dialog = popupDialogUI.Get()) popupDialogGO = dialog->objectHandle();
  if (!playerProfile || Shown(kDragTower.name)) return;
  Show(kDragTower);
}

// Reads the profile without a null check, so callers test playerProfile first.
bool TutorialUI::Shown(std::string_view name) const {
  const auto& steps = playerProfile->tutorialSteps;
  return std::find(steps.begin(), steps.end(), name) != steps.end();
}

void TutorialUI::Show(const Step& step) {
  // Recorded before the dialog opens; from here on Shown turns the same step away.
  playerProfile->tutorialSteps.emplace_back(step.name);
  // Compares addresses, not names: a copy of kRating would get the tip layout.
  if (arrange) arrange(&step == &kRating);
  ShowDialog(tutorialImage[step.picture], step.text);
  engine::Analytics::CustomEvent("Tutorial Shown", {{"Tutorial", std::string(step.name)}});
}

void TutorialUI::ShowDialog(const engine::ImageRef& sprite, std::string_view text) {
  if (engine::SceneObject* o = popupDialogGO.Get()) o->SetActive(true);
  if (engine::Text* t = desc.Get()) t->SetText(text);
  if (engine::UiImage* image = popupImage.Get()) image->sprite = sprite;
  if (PopupDialogUI* dialog = popupDialogUI.Get()) dialog->Populate();
}

void TutorialUI::TowerDeployed(const TowerTemplatePtr&) {
  if (!playerProfile || Shown(kDefeatMonsters.name)) return;
  Show(kDefeatMonsters);
}

// A kill that fails the gold or dialog test records nothing, so a later one tries again: 9 gold
// waits, 10 passes.
void TutorialUI::EnemyKilled(Enemy&) {
  if (!playerProfile || Shown(kUpgradeTowers.name)) return;
  // Wait for a kill when nothing else is on screen and there is gold to spend on a level.
  if (!gold || gold->Amount() < kUpgradeHintGold || PopupDialogUI::dialogShown) return;
  Show(kUpgradeTowers);
}

void TutorialUI::Prestige() {
  // A prestige in world 3 records nothing, so one in world 4 can still ask.
  if (!playerProfile || Shown(kRating.name) || playerProfile->currentWorld < kRatingWorld) return;
  Show(kRating);
}

}  // namespace bastivor
