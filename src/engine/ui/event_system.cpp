/*
 * Turns queued pointer events into handler calls on scene objects, and presses that miss the
 * interface into taps on colliders. Process runs the layout, then sends each event through
 * ProcessEvent, which refreshes the shared data_ and branches by phase. Down chooses the press,
 * click and drag targets of a gesture, and Move and Up work from those stored handles. FindHandler
 * climbs to the nearest object that handles an event, and Execute calls the handlers there. Keys
 * come after all pointer events of the batch.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/collider.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

namespace {

// Disabled or inactive behaviours do not count, so FindHandler passes them by and goes on to the
// parents.
template <typename T>
bool HasHandler(const SceneObject& object) {
  std::vector<Behaviour*> all;
  object.GetComponents(all);
  for (Behaviour* b : all) {
    if (b->isActiveAndEnabled() && dynamic_cast<T*>(b)) return true;
  }
  return false;
}

// The object itself or its nearest ancestor with a live handler of that kind.
template <typename T>
SceneObject* FindHandler(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->parent()) {
    if (HasHandler<T>(*o)) return o;
  }
  return nullptr;
}

// Calls every live handler of that kind on the object. The list is taken first and each handler is
// checked again before its call, since an earlier one may switch it off; destruction is deferred to the
// end of the frame, so the behaviours themselves stay valid throughout.
template <typename T, typename F>
bool Execute(const SceneHandle& target, F&& call) {
  SceneObject* object = target.Get();
  if (!object) return false;
  std::vector<Behaviour*> all;
  object->GetComponents(all);
  bool any = false;
  for (Behaviour* b : all) {
    if (!b->isActiveAndEnabled()) continue;
    if (T* handler = dynamic_cast<T*>(b)) {
      call(*handler);
      any = true;
    }
  }
  return any;
}

SceneHandle HandleOf(SceneObject* object) { return object ? object->Handle() : SceneHandle(); }

}  // namespace

EventSystem::EventSystem() { current_ = this; }

// The newest system is the current one, so destroying an older one must leave the pointer alone.
EventSystem::~EventSystem() {
  if (current_ == this) current_ = nullptr;
}

void EventSystem::Process(InputQueue& queue) {
  if (queue.empty()) return;
  // Runs once, ahead of the whole batch, so that the raycasts follow a finished layout.
  UiLayout::Run();
  for (const PointerEvent& event : queue.Drain()) ProcessEvent(event);
  for (const KeyEvent& key : queue.DrainKeys()) ProcessKey(key);
}

void EventSystem::ProcessEvent(const PointerEvent& event) {
  // The first event has no earlier position to measure from, so its delta is 0. After that, going
  // from (100, 50) to (104, 50) gives (4, 0).
  data_.delta = known_ ? event.position - position_ : glm::vec2(0.f);
  data_.position = event.position;
  data_.source = event.source;
  data_.realTime = event.realTime;
  data_.gameTime = Time::timeAsDouble();
  // Stored before the dispatch, so a handler that calls IsPointerOverInterface() is answered for
  // this event's position.
  position_ = event.position;
  known_ = true;
  switch (event.phase) {
    case PointerPhase::Down:
      // A press without a release before it (a lost event) ends the old one first.
      if (down_) Up(event, true);
      Down(event);
      break;
    case PointerPhase::Move:
      Move(event);
      break;
    case PointerPhase::Up:
      if (down_) Up(event, false);
      break;
    case PointerPhase::Cancel:
      if (down_) Up(event, true);
      break;
    case PointerPhase::Scroll:
      Scroll(event);
      break;
  }
}

bool EventSystem::IsPointerOverInterface() const { return known_ && IsPointerOverInterface(position_); }

bool EventSystem::IsPointerOverInterface(glm::vec2 screenPoint) const {
  return UiRaycaster::RaycastTop(screenPoint) != nullptr;
}

void EventSystem::UpdateHover(SceneObject* hit) {
  SceneObject* entered = hit ? FindHandler<IPointerEnterHandler>(hit) : nullptr;
  const SceneHandle next = HandleOf(entered);
  // Moving between two children of one enter handler finds the same ancestor, so no exit and enter
  // pair is sent.
  if (next == data_.pointerEnter) return;
  const SceneHandle old = data_.pointerEnter;
  data_.pointerEnter = next;
  Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  Execute<IPointerEnterHandler>(next, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Down(const PointerEvent& event) {
  down_ = true;
  data_.pressPosition = event.position;
  data_.pressGameTime = data_.gameTime;
  data_.dragging = false;
  data_.eligibleForClick = true;
  data_.useDragThreshold = true;
  // Cleared before the raycast, since a press that hits nothing returns early and must not keep
  // the last gesture's targets.
  data_.pointerPress = data_.rawPointerPress = data_.pointerDrag = data_.pointerClick = SceneHandle();

  SceneObject* hit = UiRaycaster::RaycastTop(event.position);
  UpdateHover(hit);
  tapCandidate_ = hit == nullptr;
  if (!hit) return;
  data_.rawPointerPress = hit->Handle();

  SceneObject* press = FindHandler<IPointerDownHandler>(hit);
  SceneObject* click = FindHandler<IPointerClickHandler>(hit);
  // With no down handler, the click object stands as the pressed one, because Up clicks only when
  // press and click are the same object.
  data_.pointerPress = HandleOf(press ? press : click);
  data_.pointerClick = HandleOf(click);
  data_.pointerDrag = HandleOf(FindHandler<IDragHandler>(hit));
  if (press) Execute<IPointerDownHandler>(data_.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Sent at the press, before any Move, so the handler can clear useDragThreshold and have the
  // drag begin on the first movement.
  Execute<IInitializePotentialDragHandler>(
      data_.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(const PointerEvent& event) {
  if (!down_) {
    UpdateHover(UiRaycaster::RaycastTop(event.position));
    return;
  }
  // While pressed, enter and exit follow the pointer too, so a button shows pressed only over itself.
  UpdateHover(UiRaycaster::RaycastTop(event.position));
  // Measured from the press point and not from the last event: with a threshold of 10, three moves
  // of 4 in one direction pass it on the third, at 12.
  const bool pastThreshold = glm::distance(event.position, data_.pressPosition) >= dragThreshold;
  // Not set again during the gesture, so coming back to the press point does not make it a tap.
  if (pastThreshold) tapCandidate_ = false;

  if (!data_.dragging && data_.pointerDrag && (pastThreshold || !data_.useDragThreshold)) {
    // If one object takes both press and drag, the press is kept and can still click on release.
    if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
      // Another element takes the gesture over: the pressed one is released and will not click.
      const SceneHandle press = data_.pointerPress;
      // Emptied so that Up does not send this element a second pointer-up.
      data_.pointerPress = SceneHandle();
      data_.eligibleForClick = false;
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    }
    data_.dragging = true;
    Execute<IBeginDragHandler>(data_.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // Also reached in the Move that began the drag, so OnBeginDrag is followed at once by a first
  // OnDrag.
  if (data_.dragging) Execute<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

// Order matters to handlers: pointer-up, then click, then end of drag. A cancelled gesture still
// sends the first and last, so pressed and dragging states get undone, but it neither clicks nor
// taps.
void EventSystem::Up(const PointerEvent& event, bool cancelled) {
  down_ = false;
  const SceneHandle press = data_.pointerPress;
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });

  SceneObject* hit = UiRaycaster::RaycastTop(event.position);
  if (!cancelled && data_.eligibleForClick && press && press == data_.pointerClick) {
    // The search is repeated at the release point; letting go over another element finds a
    // different click object, and nothing is clicked.
    SceneObject* clickNow = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    if (clickNow && clickNow->Handle() == press) {
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
  }
  if (data_.dragging) {
    // Cleared before the call, so OnEndDrag already sees dragging as false, while pointerDrag is
    // still set.
    data_.dragging = false;
    Execute<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  // The distance is checked again because the pointer may come up far from the press with no Move
  // in between.
  const bool tap = !cancelled && tapCandidate_ && glm::distance(event.position, data_.pressPosition) < dragThreshold;
  tapCandidate_ = false;
  data_.pointerPress = data_.pointerDrag = data_.pointerClick = SceneHandle();
  data_.eligibleForClick = false;
  // A lifted finger hovers over nothing; a mouse stays where it is.
  UpdateHover(event.source == PointerSource::Touch || cancelled ? nullptr : hit);
  // The press missed the interface, as tapCandidate_ records, and the release must miss it as
  // well.
  if (tap && !hit) WorldTap(event.position);
}

void EventSystem::Scroll(const PointerEvent& event) {
  SceneObject* hit = UiRaycaster::RaycastTop(event.position);
  if (!hit) return;
  data_.scrollDelta = event.scroll;
  Execute<IScrollHandler>(HandleOf(FindHandler<IScrollHandler>(hit)), [&](IScrollHandler& h) { h.OnScroll(data_); });
  // The scroll amount holds only during the call, so later events do not carry it.
  data_.scrollDelta = glm::vec2(0.f);
}

void EventSystem::WorldTap(glm::vec2 screenPoint) {
  if (!camera_) return;
  const Ray ray = camera_->ScreenPointToRay(screenPoint);
  const std::optional<Collider::Hit> hit = Collider::RaycastNearest(ray);
  if (!hit) return;
  TapEventData tap{screenPoint, ray.GetPoint(hit->distance), hit->distance};
  // Only the nearest collider is considered: if neither its object nor a parent handles taps, it
  // still hides whatever lies behind it.
  SceneObject* target = FindHandler<ITapHandler>(&hit->collider->sceneObject());
  Execute<ITapHandler>(HandleOf(target), [&](ITapHandler& h) { h.OnTapped(tap); });
}

}  // namespace engine
