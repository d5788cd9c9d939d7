// Pieces the research, prestige and boost panels share: a raised purchase button whose price is a
// cost display (price, currency icon and a bar of how much is held), and the red alert badge that
// sits on a tab's corner.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

class CurrencySensitiveButtonUI;

class PanelWidgets {
 public:
  struct PriceButton {
    engine::Button* button = nullptr;
    CurrencySensitiveButtonUI* cost = nullptr;
  };

  // A button filling `object` with the price in the middle, the currency icon to its left and the bar
  // under it; the whole button punches when it becomes payable or stops being so.
  static PriceButton MakePriceButton(engine::SceneObject& object, engine::Color face = UiStyle::confirmFace);
  // A hidden badge image at the top-right corner of a tab, with its "!".
  static engine::UiImage* MakeAlertImage(engine::SceneObject& tab, std::string name);
};

}  // namespace bastivor
