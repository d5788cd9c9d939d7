// The button that opens the game's web page in the device's browser. The address comes from the
// content; without one the button hides, and only http and https addresses are ever opened.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
}

namespace bastivor {

class LaunchWebsiteUI : public engine::Behaviour {
 public:
  std::string url;
  engine::BehaviourHandle<engine::Button> button;  // this object's button when not set

  // True when the platform took the address.
  bool OpenURL();

 protected:
  void OnEnable() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription click_;
};

}  // namespace bastivor
