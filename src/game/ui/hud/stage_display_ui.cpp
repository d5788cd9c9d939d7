/*
 * Links the stage display's widgets and the spawn manager in both directions. Its events arrive
 * through the subscriptions made in Start and rewrite the label, bar, switch and arrows. Presses
 * go back through ChangeAdvance and ChangeStage; the latter only asks for a change, and the label
 * follows once OnChangeStage is raised. The auto-advance flag itself lives in SpawnManager, and
 * the switch mirrors it.
 */
#include "game/ui/hud/stage_display_ui.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

void StageDisplayUI::Start() {
  if (engine::Toggle* toggle = autoToggle.Get()) {
    // Mirrored before listening, so this does not call back.
    toggle->SetIsOnWithoutNotify(SpawnManager::autoAdvance);
    toggleChanged_ = toggle->onValueChanged.Subscribe([this](bool value) { ChangeAdvance(value); });
  }
  changeStage_ = SpawnManager::OnChangeStage.Subscribe(
      [this](std::int64_t current, std::int64_t max) { RefreshStageInfo(current, max); });
  enemyCount_ = SpawnManager::OnUpdateEnemyCount.Subscribe(
      [this](std::int32_t current, std::int32_t max, bool restart) { RefreshEnemyCount(current, max, restart); });
  escaped_ = SpawnManager::OnEnemyEscaped.Subscribe([this](Enemy& enemy) { EnemyEscapeRecolor(enemy); });
  // Fills the label and arrows from the profile at once, without waiting for the first stage
  // change.
  if (const PlayerProfile* profile = GameMain::PlayerProfile) {
    RefreshStageInfo(profile->currentLevel, profile->maximumLevel);
  }
  if (RepeatingButtonUI* prev = buttonPrev.Get()) {
    prevHold_ = prev->onHold.Subscribe([this] { ChangeStage(-1); });
    prevLongHold_ = prev->onLongHold.Subscribe([this] { ChangeStage(-10); });
  }
  if (RepeatingButtonUI* next = buttonNext.Get()) {
    nextHold_ = next->onHold.Subscribe([this] { ChangeStage(1); });
    nextLongHold_ = next->onLongHold.Subscribe([this] { ChangeStage(10); });
  }
  if (engine::UiImage* bar = stageProgressImage.Get()) bar->SetFillAmount(0.f);
}

void StageDisplayUI::RefreshStageInfo(std::int64_t current, std::int64_t max) {
  if (engine::Text* label = stageText.Get()) label->SetText(fmt::format("{} / {}", current, max));
  // A change here calls ChangeAdvance with the same value, which changes nothing.
  if (engine::Toggle* toggle = autoToggle.Get()) toggle->SetIsOn(SpawnManager::autoAdvance);
  // Takes back the failure colour an escape left, so each stage change starts clean.
  if (engine::UiImage* bar = stageProgressImage.Get()) bar->color = successColor;
  // At 1 / 5 only the next arrow shows, at 5 / 5 only the previous one, and at 1 / 1 neither.
  if (RepeatingButtonUI* prev = buttonPrev.Get()) prev->sceneObject().SetActive(current != 1);
  if (RepeatingButtonUI* next = buttonNext.Get()) next->sceneObject().SetActive(current != max);
}

void StageDisplayUI::RefreshEnemyCount(std::int32_t current, std::int32_t max, bool restart) {
  engine::UiImage* bar = stageProgressImage.Get();
  if (!bar) return;
  // The count is of enemies still left: 3 of 12 fills the bar to 0.75. Dividing as integers would
  // give 0 for every count below the maximum.
  const float target = 1.f - static_cast<float>(current) / static_cast<float>(max);
  // Earlier fill tweens keep running: the newest one started last and so writes last.
  engine::BehaviourHandle<engine::UiImage> handle(bar);
  // The getter and setter run in later frames, so they look the image up through the handle each
  // time instead of keeping the raw pointer.
  engine::Tween tween = engine::Tweens::To([handle] { return handle ? handle->fillAmount() : 0.f; },
                                           [handle](float fill) {
                                             if (engine::UiImage* image = handle.Get()) image->SetFillAmount(fill);
                                           },
                                           target, kFillSeconds);
  tween.SetTarget(bar).SetLink(bar->sceneObject());
  if (restart) tween.SetDelay(kRestartDelay);
}

void StageDisplayUI::EnemyEscapeRecolor(const Enemy&) {
  if (engine::UiImage* bar = stageProgressImage.Get()) bar->color = failColor;
}

void StageDisplayUI::ChangeAdvance(bool value) { SpawnManager::autoAdvance = value; }

void StageDisplayUI::ChangeStage(int change) {
  UiSounds::PlayClick();
  // The step is passed on unclamped: a long hold at stage 4 still asks for -10, and the range is
  // left to TryChangeLevel.
  if (GameMain::SpawnManager) GameMain::SpawnManager->TryChangeLevel(change);
}

}  // namespace bastivor
