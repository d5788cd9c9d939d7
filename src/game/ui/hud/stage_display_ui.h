// The stage display at the top of the battle screen: "current / highest" stage, a bar that fills as
// the stage's enemies are removed and turns to the failure colour at an escape, the auto-advance
// switch, and the held previous and next buttons (one stage per pulse, ten per long-hold pulse),
// each hidden at its end of the range.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

class Enemy;

class StageDisplayUI : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 0.1f;
  static constexpr float kRestartDelay = 0.2f;  // lets the last kill of a stage show before the bar empties

  engine::BehaviourHandle<engine::Text> stageText;
  engine::BehaviourHandle<engine::UiImage> stageProgressImage;
  engine::BehaviourHandle<engine::Toggle> autoToggle;
  engine::BehaviourHandle<RepeatingButtonUI> buttonPrev;
  engine::BehaviourHandle<RepeatingButtonUI> buttonNext;
  engine::Color successColor = UiStyle::success;
  engine::Color failColor = UiStyle::fail;

  void RefreshStageInfo(std::int64_t current, std::int64_t max);
  void RefreshEnemyCount(std::int32_t current, std::int32_t max, bool restart);
  void EnemyEscapeRecolor(const Enemy& enemy);
  void ChangeAdvance(bool value);
  // Click sound and a stage change, on every pulse, also when the stage cannot move.
  void ChangeStage(int change);

 protected:
  void Start() override;

 private:
  engine::Subscription toggleChanged_;
  engine::Subscription changeStage_;
  engine::Subscription enemyCount_;
  engine::Subscription escaped_;
  engine::Subscription prevHold_, prevLongHold_, nextHold_, nextLongHold_;
};

}  // namespace bastivor
