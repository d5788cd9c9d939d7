// Routes the single pointer to the interface and the world. Each pointer event from the queue goes to
// the top-most raycast-target element under it (UiRaycaster): pointer down to the nearest handler up
// from that element; moving past the drag threshold begins a drag on the element that takes drags of
// the press (which ends the press for a different pressed element); release sends pointer up, then
// the click when it ends over the element pressed, then end drag. Only active, enabled behaviours hear
// anything. A press and release that never touched the interface nor passed the threshold is a world
// tap: ray-cast through the camera to the nearest collider, whose ITapHandler behaviours are told.
// A wheel turn goes to the nearest scroll handler up from the element under the pointer. Keys are not
// aimed at an element: each press is raised through OnKeyPressed for whoever listens.
// Handlers may destroy what they like; only handles are kept from one event to the next.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_event.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Camera;
class SceneObject;

class EventSystem {
 public:
  // The newest event system becomes the current one; destroying the current one leaves none.
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  static EventSystem* current() { return current_; }

  static inline Event<const KeyEvent&> OnKeyPressed;

  float dragThreshold = 10.f;  // logical pixels

  // The camera for world taps; it must outlive its use here, or be set back to null.
  void SetWorldCamera(const Camera* camera) { camera_ = camera; }

  // Runs the layout pass, then routes every queued pointer event in order, then the keys; the queue is
  // empty afterwards.
  void Process(InputQueue& queue);
  void ProcessEvent(const PointerEvent& event);
  void ProcessKey(const KeyEvent& event) { OnKeyPressed.Raise(event); }

  // Whether an interface element is under the pointer's last known position (false before any event).
  bool IsPointerOverInterface() const;
  bool IsPointerOverInterface(glm::vec2 screenPoint) const;
  glm::vec2 pointerPosition() const { return position_; }
  bool pointerDown() const { return down_; }
  const PointerEventData& pointerData() const { return data_; }

 private:
  void Down(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Up(const PointerEvent& event, bool cancelled);
  void Scroll(const PointerEvent& event);
  void UpdateHover(SceneObject* hit);
  void WorldTap(glm::vec2 screenPoint);

  static inline EventSystem* current_ = nullptr;

  PointerEventData data_;
  const Camera* camera_ = nullptr;
  glm::vec2 position_{0.f};
  bool known_ = false;
  bool down_ = false;
  bool tapCandidate_ = false;
};

}  // namespace engine
