// Marks a dialog or a page for the keyboard: while its object is shown, Escape presses `closeButton`
// if it is the top-most one open, and, for a modal dialog, the tab keys wait until it is closed
// (DesktopKeysUI).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/button.h"

namespace bastivor {

class CloseOnEscapeUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Button> closeButton;
  // A page over a tab's panel (the statistics) is not modal: the tab keys leave it, as the tabs do.
  bool modal = true;

  // Marks `dialog`, closed by `close`.
  static CloseOnEscapeUI* Mark(engine::SceneObject& dialog, engine::Button* close);
};

}  // namespace bastivor
