// Greets a returning player: a catch-up that paid gold for more than a minute away opens a dialog
// saying how long they were away, what was paid and how, and writes the same text to the log. It
// hears every later catch-up (focus regained) and, once, the one paid at start-up before it existed.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"
#include "game/rewards/catch_up_payout.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

class WelcomeBackUI : public engine::Behaviour {
 public:
  static constexpr double kShortestAbsence = 60;  // seconds; a shorter absence is not greeted

  engine::BehaviourHandle<PopupDialogUI> dialog;
  engine::BehaviourHandle<engine::Text> summaryText;
  engine::BehaviourHandle<engine::Text> breakdownText;

  // Opens the dialog for a payout worth telling; false when it is not (short absence, no gold).
  bool Greet(const CatchUpPayout& payout);
  static bool Worth(const CatchUpPayout& payout);

 protected:
  void Start() override;

 private:
  engine::Subscription paid_;
};

}  // namespace bastivor
