// A counter of one currency's balance that glides towards the true value: each frame it halves the
// distance and snaps once within 2, in both directions, so gold earned by kills rolls up visibly.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/config_types.h"

namespace bastivor {

class CurrencyProfile;

class CurrencyUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Text> currencyText;
  CurrencyType currencyType = CurrencyType::Gold;
  engine::BehaviourHandle<engine::UiImage> currencyIcon;

  CurrencyProfile* currencyProfile = nullptr;  // bound once, at the start
  double shownCurrency = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace bastivor
