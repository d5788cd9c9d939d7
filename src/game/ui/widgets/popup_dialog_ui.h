// A modal message (errors, confirmations, hints). The caller shows the dialog's object and calls
// Populate; the fallback (the dimmed area around it) and the close button hide it again. One flag,
// shared by every dialog, tells whether a dialog was opened last or closed last.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/button.h"

namespace bastivor {

class PopupDialogUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Button> fallback;
  engine::BehaviourHandle<engine::Button> closeButton;
  engine::SceneHandle icon;  // punched on opening

  // True from the last opening of any dialog until the last closing of any.
  static inline bool dialogShown = false;

  // The opening effect and the flag; the dialog's object is already shown.
  void Populate();
  void ClickClose();
  void CloseDialog();

 protected:
  void Start() override;

 private:
  engine::Subscription fallbackClick_;
  engine::Subscription closeClick_;
};

}  // namespace bastivor
