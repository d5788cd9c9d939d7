/*
 * Sends payouts from two sources, the event and the result kept from start-up, through Greet,
 * which filters them, logs the text and then fills and shows the dialog.
 */
#include "game/ui/welcome/welcome_back_ui.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_main.h"
#include "game/ui/welcome/welcome_back_text.h"

namespace bastivor {

void WelcomeBackUI::Start() {
  paid_ = GameMain::OnCatchUpPaid.Subscribe([this](const CatchUpPayout& payout) { Greet(payout); });
  if (GameMain::Instance) {
    if (const auto& startUp = GameMain::Instance->StartUpCatchUp()) Greet(*startUp);
  }
}

bool WelcomeBackUI::Worth(const CatchUpPayout& payout) {
  // Both tests are strict: exactly 60 s away is not greeted, nor is a payout of 0.
  return payout.secondsAway > kShortestAbsence && payout.gold > 0;
}

bool WelcomeBackUI::Greet(const CatchUpPayout& payout) {
  if (!Worth(payout)) return false;
  engine::Log::Info("{0}", WelcomeBackText::LogLine(payout));
  if (engine::Text* t = summaryText.Get()) t->SetText(WelcomeBackText::Summary(payout));
  if (engine::Text* t = breakdownText.Get()) t->SetText(WelcomeBackText::Breakdown(payout));
  if (PopupDialogUI* shown = dialog.Get()) {
    shown->sceneObject().SetActive(true);
    shown->Populate();
  }
  // True means the payout was worth greeting; an empty handle above skips its own step without
  // changing the answer.
  return true;
}

}  // namespace bastivor
