// Pieces the panels share: a raised purchase button whose price is a cost display (price, currency
// icon and a bar of how much is held) and whose face greys while it cannot be paid, a cost display to
// put inside a button of one's own, a picture that takes no presses, and the red alert badge that sits
// on a tab's corner.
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
  // under it; the whole button punches when it becomes payable or stops being so, and greys while not.
  static PriceButton MakePriceButton(engine::SceneObject& object, engine::Color face = UiStyle::confirmFace);
  // A price row inside `parent`: the bar of how much is held, the coin and the number, and the display
  // that drives them; `punched` is what punches when the price becomes payable or stops being so. The
  // coin sits `pad` in from the left; the price takes the rest of the track, `pad` short of its right.
  static CurrencySensitiveButtonUI* MakeCostDisplay(engine::SceneObject& parent, engine::SceneObject& punched,
                                                    int fontSize = UiStyle::fontSmall + 1, float iconSize = 22.f,
                                                    float pad = 4.f);
  // Greys the raised face and lip of `raised` (made by UiFactory::RaisedFace) darker while `cost` cannot
  // be paid.
  static void GreyWhenUnpayable(CurrencySensitiveButtonUI& cost, engine::SceneObject& raised);
  // A white image for a sprite that lets presses through to what is under it.
  static engine::UiImage* MakePicture(engine::SceneObject& parent, const char* name);
  // A hidden badge image at the top-right corner of a tab, with its "!".
  static engine::UiImage* MakeAlertImage(engine::SceneObject& tab, std::string name);
};

}  // namespace bastivor
