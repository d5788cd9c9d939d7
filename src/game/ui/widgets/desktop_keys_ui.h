// The desktop's keys over the interface: Escape closes the top-most open dialog as its close button
// would (and does nothing with none open: it never quits), and the number keys 1 to 5 press the tabs
// in their row's order, unless a dialog is open over them.
#pragma once

#include "engine/core/event.h"
#include "engine/input/key_event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace bastivor {

class CloseOnEscapeUI;
class TabbedUI;

class DesktopKeysUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<TabbedUI> tabs;

  // The open dialog drawn on top under `root`: the last shown in hierarchy order (the video card's
  // canvas, sorted over everything, is built last).
  static CloseOnEscapeUI* TopDialog(engine::SceneObject& root);
  void OnKey(const engine::KeyEvent& key);

 protected:
  void OnEnable() override;
  void OnDisable() override { keys_.Reset(); }

 private:
  engine::Subscription keys_;
};

}  // namespace bastivor
