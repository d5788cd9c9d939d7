// The ground under the battlefield: a tap on it (not through the interface) closes the tower details,
// which also hides the selected tower's range circle.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_handlers.h"

namespace bastivor {

class GroundPlane : public engine::Behaviour, public engine::ITapHandler {
 public:
  void OnTapped(const engine::TapEventData& data) override;
};

}  // namespace bastivor
