/*
 * Turns a request to press a control into a touch Down at its middle and, in a later frame, an Up
 * at the same point. Press keeps the point, the earliest release time and the frame number, and
 * Update works from those, so it has to be called each frame until it returns false. The control
 * is not looked at again in between: the Up goes to the stored point even if the control has
 * moved.
 */
#include "app/demo/interface_presser.h"

#include "engine/core/time.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_raycaster.h"

namespace bastivor::app {

namespace {

// The hit is often a child, such as a label on a button, so the search climbs the parents. A null
// hit gives false.
bool IsInside(const engine::SceneObject* hit, const engine::SceneObject& control) {
  for (const engine::SceneObject* o = hit; o; o = o->parent()) {
    if (o == &control) return true;
  }
  return false;
}

engine::PointerEvent At(engine::PointerPhase phase, glm::vec2 at) {
  return {phase, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()};
}

}  // namespace

bool InterfacePresser::Middle(const engine::SceneObject& control, glm::vec2& at) {
  if (!control.activeInHierarchy() || control.IsDestroying()) return false;
  const auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  // Panels shown this frame have not been placed yet.
  engine::UiLayout::Run();
  const engine::ScreenRect r = rect->screenRect();
  if (r.width <= 0 || r.height <= 0) return false;
  at = {r.x + r.width / 2.f, r.y + r.height / 2.f};
  return IsInside(engine::UiRaycaster::RaycastTop(at), control);
}

bool InterfacePresser::Reachable(const engine::SceneObject& control) {
  glm::vec2 at;
  return Middle(control, at);
}

bool InterfacePresser::Press(const engine::SceneObject& control) {
  engine::EventSystem* events = engine::EventSystem::current();
  // holding_ is tested before Middle, which writes at_: a refused second press must not move the
  // point where the held one lifts.
  if (holding_ || !events || !Middle(control, at_)) return false;
  events->ProcessEvent(At(engine::PointerPhase::Down, at_));
  holding_ = true;
  releaseAt_ = engine::Time::realtimeSinceStartup() + kHoldSeconds;
  pressedFrame_ = engine::Time::frameCount();
  ++presses_;
  return true;
}

bool InterfacePresser::Update() {
  if (!holding_) return false;
  // After one long frame the 0.12 s may already be over, so the frame number is compared too.
  if (engine::Time::frameCount() == pressedFrame_ || engine::Time::realtimeSinceStartup() < releaseAt_) return true;
  holding_ = false;
  if (engine::EventSystem* events = engine::EventSystem::current()) {
    events->ProcessEvent(At(engine::PointerPhase::Up, at_));
  }
  return false;
}

}  // namespace bastivor::app
