// The pointer callbacks a behaviour can take, each a small interface it inherits beside Behaviour; the
// event system finds them with GetComponents. A press goes to the nearest object, from the one under
// the pointer up through its ancestors, that has an enabled handler of that kind.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/pointer_event_data.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the element that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Released over the element it was pressed on, and no other element took the press over as a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Right after the press, to the element that would take its drag: the place to stop inertia or to
// switch the drag threshold off.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A turn of the mouse wheel over the element (or one inside it): data.scrollDelta says how far.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// A click that was not over the interface, ray-cast through the camera onto a collider.
struct TapEventData {
  glm::vec2 screenPosition{0.f};
  glm::vec3 worldPoint{0.f};
  float distance = 0.f;
};

class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  virtual void OnTapped(const TapEventData& data) = 0;
};

}  // namespace engine
