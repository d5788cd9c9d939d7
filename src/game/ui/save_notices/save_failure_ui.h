// Tells the player, once, that their progress is not being kept: when a save fails it opens a message
// with the reason, and it stays quiet through the failures that follow (the autosave tries every
// minute) until a save succeeds again.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

class SaveFailureUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<PopupDialogUI> dialog;
  engine::BehaviourHandle<engine::Text> message;

  // "Your progress could not be saved:\nNo space left on device.\n..."
  static std::string MessageFor(const std::string& reason);

 protected:
  void Update() override;

 private:
  bool told_ = false;  // about the failure going on; reset by a save that succeeds
};

}  // namespace bastivor
