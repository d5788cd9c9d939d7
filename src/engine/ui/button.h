// A pressable control: raises onClick when pressed and released over it while interactable. A handler
// may destroy the button or its panel; destruction waits for the end of the frame, so that is safe.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // What a click does, for code that presses the button itself.
  void Press();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
