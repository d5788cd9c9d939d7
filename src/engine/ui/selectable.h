// Base of the controls the player presses: whether it takes input (its own switch and every canvas
// group above), and the state it shows through its target graphic's tint — normal, pressed while the
// pointer is held on it, disabled when it cannot be used.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

enum class SelectionState : std::uint8_t { Normal, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  // The graphic tinted by the state; the first graphic on this object when none is set before Awake.
  BehaviourHandle<Graphic> targetGraphic;
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every canvas group above allow it, and it is active and enabled.
  bool IsInteractable() const;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }
  SelectionState state() const;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  // A canvas group above may change at any time, so the tint is brought up to date every frame too;
  // a control that overrides Update calls this one.
  void Update() override { ApplyTint(); }
  void OnDisable() override;
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
