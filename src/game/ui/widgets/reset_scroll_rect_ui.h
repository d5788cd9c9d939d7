// Brings a list back to its beginning every time its panel is shown, so a panel never opens halfway
// down a list the player scrolled earlier.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/scroll_rect.h"

namespace bastivor {

class ResetScrollRectUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::ScrollRect> scrollRect;

 protected:
  void OnEnable() override;
};

}  // namespace bastivor
