/*
 * Raises onClick for an interactable button, whether clicked or pressed by code.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
