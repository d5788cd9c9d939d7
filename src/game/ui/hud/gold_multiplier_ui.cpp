#include "game/ui/hud/gold_multiplier_ui.h"

#include <cmath>

#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {

void GoldMultiplierUI::Update() {
  engine::Text* label = goldMultiplierText.Get();
  if (!label) return;
  double m = UpgradeController::GoldMultiplier;
  if (GameMain::RewardController && GameMain::RewardController->boostTimeRemaining > 0) m *= 2;
  m = std::floor(m);
  // 'X' as a char: g++ 12 warns falsely (-Wrestrict) on "X" + a temporary string.
  label->SetText(m > 1 ? 'X' + CalcUtils::FormatNumber(m, false) : std::string());
}

}  // namespace bastivor
