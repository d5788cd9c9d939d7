// A scrolling list: dragging moves the content inside the viewport along the enabled axes, held within
// its ends, with optional inertia after release (on real time, so lists glide while the game is
// paused). The normalised position runs 0..1: horizontally 0 is the start (left), vertically 1 is the
// top, so (0, 1) is the beginning of a list. The mouse wheel moves it too, without inertia; a list that
// only runs sideways takes the wheel's up and down as back and forth. Disabled, it ignores drags and
// the wheel, also those passed by hand.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  BehaviourHandle<RectTransform> content;
  BehaviourHandle<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after a second
  float scrollSensitivity = 40.f;   // content pixels per wheel notch
  Event<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.f); }
  bool isDragging() const { return dragging_; }

  // Public so that an element over the list can hand its own gesture on (a tray item does).
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  RectTransform* viewportRect() const;
  // How far the content can move (width, height beyond the viewport) and how far it has.
  glm::vec2 Range() const;
  glm::vec2 Offset() const;
  // Moves the content to an anchored position, held within the ends; false on an axis it had to stop.
  glm::bvec2 MoveContentTo(glm::vec2 anchoredPosition);

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.f};
  glm::vec2 contentStart_{0.f};
  glm::vec2 previousPosition_{0.f};
  glm::vec2 velocity_{0.f};
};

}  // namespace engine
