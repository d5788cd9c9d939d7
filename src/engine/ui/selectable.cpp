/*
 * Keeps two pointer flags and the control's own switch, and derives the state from them on demand
 * rather than storing it. Handlers change their flags, then call ApplyTint, which asks state()
 * again and colours the graphic. Since state() tests IsInteractable first, a blocked control shows
 * the disabled tint even while a press is held.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(sceneObject());
}

// Pressed needs both flags: sliding off a held control shows Normal, and sliding back shows
// Pressed again, because pointerDown_ lasts until the release.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pointerDown_ && pointerInside_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  // A touch has no hover: the press itself says the finger is on it.
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = BehaviourHandle<Graphic>(sceneObject().GetComponent<Graphic>());
  ApplyTint();
}

// Drops both flags so that a control disabled in mid-press does not come back looking pressed.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  switch (state()) {
    case SelectionState::Normal:
      graphic->SetTint(normalColor);
      break;
    case SelectionState::Pressed:
      graphic->SetTint(pressedColor);
      break;
    case SelectionState::Disabled:
      graphic->SetTint(disabledColor);
      break;
  }
}

}  // namespace engine
