// The cost display of every purchase button: the price, a bar of how much of it is held, greyed images
// (the button's own face among them) while it cannot be paid, and a small punch whenever the button
// becomes payable or stops being so.
// It only shows; the button's own handler decides whether a purchase goes through.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/config_types.h"
#include "game/ui/widgets/greyscale_image_ui.h"

namespace bastivor {

class CurrencyProfile;

class CurrencySensitiveButtonUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::UiImage> progressBar;
  engine::BehaviourHandle<engine::Text> currencyText;
  engine::BehaviourHandle<engine::UiImage> currencyIcon;
  std::vector<engine::BehaviourHandle<GreyscaleImageUI>> greyscaleImages;
  engine::SceneHandle punchScaleTransform;
  bool populateCostText = true;

  double cost = 0;
  CurrencyProfile* currencyProfile = nullptr;
  bool isSetup = false;
  bool couldAfford = false;
  bool useTotalGained = false;  // measure against the lifetime total instead of the balance

  // Sets the price and the paying account; the next frame draws.
  void Populate(double cost, CurrencyType currencyType, bool useTotalGained);

 protected:
  void Update() override;
};

}  // namespace bastivor
