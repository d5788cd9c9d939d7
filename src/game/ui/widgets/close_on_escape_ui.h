// Marks a modal dialog for the keyboard: while its object is shown, Escape presses `closeButton` if it
// is the top-most open dialog, and the tab keys wait until it is closed (DesktopKeysUI).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/button.h"

namespace bastivor {

class CloseOnEscapeUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Button> closeButton;

  // Marks `dialog`, closed by `close`.
  static CloseOnEscapeUI* Mark(engine::SceneObject& dialog, engine::Button* close);
};

}  // namespace bastivor
