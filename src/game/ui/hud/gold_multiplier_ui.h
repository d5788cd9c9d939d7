// The whole gold multiplier beside the gold counter ("X3"): research's gold multiplier, doubled while
// the boost runs, rounded down; empty while it is 1 or less.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"

namespace bastivor {

class GoldMultiplierUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Text> goldMultiplierText;

 protected:
  void Update() override;
};

}  // namespace bastivor
