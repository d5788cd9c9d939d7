// A value between a minimum and a maximum, set by code or by pressing and dragging along the control
// (it follows the pointer at once, without the drag threshold). The fill rectangle's anchors and the
// handle's follow the value; onValueChanged is raised whenever the value actually changes, and
// onRelease once when the pointer that set it lets go (the moment to keep a value a drag settled on).
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Event<float> onValueChanged;
  Event<float> onRelease;
  BehaviourHandle<RectTransform> fillRect;
  BehaviourHandle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Swapped when given the wrong way round; the value is kept inside.
  void SetRange(float minimum, float maximum);
  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); NaN is refused.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // Sets the value from a screen point along the slider's track.
  void SetFromScreenPoint(glm::vec2 screenPoint);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 protected:
  void Awake() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  bool horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  bool reversed() const {
    // Screen y points down, so bottom-to-top runs against it.
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  }

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool held_ = false;  // pressed while interactable, until the release
};

}  // namespace engine
