/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia or a set position, all
 * through MoveContentTo, which keeps it within range and raises the change event. Offset is how
 * far the viewport's top-left corner lies inside the content and Range the most it may be, both in
 * canvas pixels. While a drag runs, OnDrag sets the position and Update measures the speed; after
 * OnEndDrag, Update spends that speed as inertia.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace engine {

RectTransform* ScrollRect::viewportRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return sceneObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::Range() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return glm::vec2(0.f);
  const ScreenRect cr = c->Resolve().rect;
  const ScreenRect vr = v->Resolve().rect;
  return {std::max(0.f, cr.width - vr.width), std::max(0.f, cr.height - vr.height)};
}

glm::vec2 ScrollRect::Offset() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return glm::vec2(0.f);
  const ScreenRect cr = c->Resolve().rect;
  const ScreenRect vr = v->Resolve().rect;
  return {vr.x - cr.x, vr.y - cr.y};
}

// y counts from the bottom: range 400 and offset 100 give 0.75, and the top gives 1. Content that
// fits reports (0, 1).
glm::vec2 ScrollRect::normalizedPosition() const {
  const glm::vec2 range = Range();
  const glm::vec2 offset = Offset();
  const float x = range.x > 0.f ? std::clamp(offset.x / range.x, 0.f, 1.f) : 0.f;
  const float y = range.y > 0.f ? 1.f - std::clamp(offset.y / range.y, 0.f, 1.f) : 1.f;
  return {x, y};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  // std::clamp lets NaN through, and it would end up in the anchored position that later moves
  // start from.
  if (!c || std::isnan(position.x) || std::isnan(position.y)) return;
  const glm::vec2 range = Range();
  const glm::vec2 want{std::clamp(position.x, 0.f, 1.f) * range.x, (1.f - std::clamp(position.y, 0.f, 1.f)) * range.y};
  // Moving the content by d moves the offset by -d.
  MoveContentTo(c->anchoredPosition - (want - Offset()));
  StopMovement();
}

glm::bvec2 ScrollRect::MoveContentTo(glm::vec2 anchoredPosition) {
  RectTransform* c = content.Get();
  if (!c) return {true, true};
  const glm::vec2 before = normalizedPosition();
  const glm::vec2 old = c->anchoredPosition;
  c->anchoredPosition = anchoredPosition;
  const glm::vec2 range = Range();
  const glm::vec2 offset = Offset();
  // The content is placed first, then measured and corrected: range 400 and offset 450 hold 400,
  // so it goes back by 50. An axis that needed correcting is returned as not free.
  const glm::vec2 held{std::clamp(offset.x, 0.f, range.x), std::clamp(offset.y, 0.f, range.y)};
  c->anchoredPosition += offset - held;
  const glm::bvec2 free{held.x == offset.x, held.y == offset.y};
  if (c->anchoredPosition != old && normalizedPosition() != before) onValueChanged.Raise(normalizedPosition());
  return free;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  if (isActiveAndEnabled()) StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!isActiveAndEnabled() || !c) return;
  StopMovement();
  dragging_ = true;
  pointerStart_ = data.position;
  contentStart_ = c->anchoredPosition;
  previousPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!dragging_ || !isActiveAndEnabled() || !c) return;
  const RectTransform* v = viewportRect();
  const glm::vec2 scale = v ? v->Resolve().toScreen.scale : glm::vec2(1.f);
  // Measured from the start of the drag, not step by step, so what the edges cut off does not
  // build up. At scale 2, 30 screen pixels move the content 15; the floor avoids a division by
  // zero.
  glm::vec2 delta = (data.position - pointerStart_) / glm::max(glm::abs(scale), glm::vec2(1e-6f));
  if (!horizontal) delta.x = 0.f;
  if (!vertical) delta.y = 0.f;
  MoveContentTo(contentStart_ + delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!isActiveAndEnabled() || !c || dragging_) return;
  glm::vec2 notches = data.scrollDelta;
  if (horizontal && !vertical && notches.x == 0.f) notches.x = -notches.y;  // up the wheel is back to the start
  // Content y runs down the screen: a turn away from the player brings the top of the list into view.
  glm::vec2 move{horizontal ? -notches.x : 0.f, vertical ? notches.y : 0.f};
  if (move == glm::vec2(0.f)) return;
  StopMovement();
  MoveContentTo(c->anchoredPosition + move * scrollSensitivity);
  previousPosition_ = c->anchoredPosition;
}

void ScrollRect::Update() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.f) return;
  const glm::vec2 position = c->anchoredPosition;
  if (dragging_) {
    // Smoothed, so the release takes the speed of the last few frames, not of a single twitch.
    const glm::vec2 frameVelocity = (position - previousPosition_) / dt;
    // At 0.02 s a fifth of the difference is taken in; from 0.1 s on, all of it.
    velocity_ = inertia ? velocity_ + (frameVelocity - velocity_) * std::min(1.f, dt * 10.f) : glm::vec2(0.f);
  } else if (inertia && velocity_ != glm::vec2(0.f)) {
    // decelerationRate is the part of the speed kept over a second, whatever the frame rate: 0.25
    // leaves half after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.f) velocity_ = glm::vec2(0.f);
    const glm::bvec2 free = MoveContentTo(position + velocity_ * dt);
    // An axis stopped at the edge loses its speed, while the other one slides on.
    if (!free.x) velocity_.x = 0.f;
    if (!free.y) velocity_.y = 0.f;
  }
  previousPosition_ = c->anchoredPosition;
}

// Clearing the drag makes further OnDrag calls do nothing until a new drag begins.
void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

}  // namespace engine
