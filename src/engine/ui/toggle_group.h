// Makes its toggles exclusive: switching one on switches the others off. With allowSwitchOff false
// a click cannot switch off the one that is on.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  void NotifyToggleOn(const Toggle& on);

  // Handles, since a toggle may be destroyed without leaving first.
  std::vector<BehaviourHandle<Toggle>> toggles_;
};

}  // namespace engine
