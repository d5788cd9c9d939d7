/*
 * Funnels every change of the value through Set, which clamps, rounds, moves the visuals and
 * raises the event. A press or drag becomes a fraction of the track in SetFromScreenPoint, then a
 * value in SetNormalizedValue, and so reaches Set. UpdateVisuals goes the other way, from value to
 * anchors, with the same axis and reversal.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Slider::SetRange(float minimum, float maximum) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
    Log::Warning("Slider '{}': range {} .. {} is not finite; keeping {} .. {}",
                 objectHandle() ? sceneObject().name() : "", minimum, maximum, min_, max_);
    return;
  }
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
  Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  Set(min_ + std::clamp(normalized, 0.f, 1.f) * (max_ - min_), true);
}

void Slider::Set(float value, bool notify) {
  // NaN would pass through std::clamp and never equal value_, so it has to be caught before both.
  if (std::isnan(value)) {
    Log::Warning("Slider '{}': a NaN value was refused", objectHandle() ? sceneObject().name() : "");
    return;
  }
  value = std::clamp(value, min_, max_);
  if (wholeNumbers) value = std::round(value);
  if (value == value_) {
    // The visuals can be stale though the value is not: with value 5, changing the range from
    // 0..10 to 0..20 moves the handle from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

// For a track at x 100, 200 wide, a point at x 150 gives 0.25; right-to-left makes that 0.75,
// which in a range of 0..10 is 7.5.
void Slider::SetFromScreenPoint(glm::vec2 screenPoint) {
  // The track is the fill's parent when there is one, so the fill's own size does not move it.
  const RectTransform* track = nullptr;
  if (RectTransform* fill = fillRect.Get()) track = fill->parentRect();
  if (!track) track = sceneObject().GetComponent<RectTransform>();
  if (!track) return;
  const ScreenRect r = track->screenRect();
  const int axis = horizontal() ? 0 : 1;
  const float span = axis == 0 ? r.width : r.height;
  if (span <= 0.f) return;
  float t = ((axis == 0 ? screenPoint.x - r.x : screenPoint.y - r.y)) / span;
  t = std::clamp(t, 0.f, 1.f);
  if (reversed()) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  held_ = IsInteractable();
  if (held_) SetFromScreenPoint(data.position);
}

void Slider::OnPointerUp(PointerEventData& data) {
  Selectable::OnPointerUp(data);
  // Only a press accepted in OnPointerDown sets held_, so letting go of a blocked slider raises
  // nothing.
  if (!held_) return;
  held_ = false;
  onRelease.Raise(value_);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromScreenPoint(data.position);
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  // The fill grows from the end where the value is lowest: at 0.25 it spans 0..0.25, or 0.75..1
  // when reversed.
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin[axis] = reversed() ? 1.f - n : 0.f;
    fill->anchorMax[axis] = reversed() ? 1.f : n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.f - n : n;
  }
}

}  // namespace engine
