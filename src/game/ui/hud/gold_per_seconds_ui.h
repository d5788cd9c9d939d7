// The banner that slides in over the battlefield after each stage with its result and the gold per
// second it earned, holds for a few seconds and slides back out of view. A new result stops the
// slides of the previous one and starts again from the rest position, so the banner never drifts.
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bastivor {

class GoldPerSecondsUI : public engine::Behaviour {
 public:
  static constexpr float kSlide = 500.f;  // from the rest position out of view to the shown one
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kHoldSeconds = 5.f;  // from the start of the slide in to the start of the slide out

  engine::BehaviourHandle<engine::RectTransform> rectTransform;  // this object's rectangle when empty
  engine::BehaviourHandle<engine::Text> header;
  engine::BehaviourHandle<engine::Text> updateText;

  void OnPopIn(double gps, std::int64_t currentStage, bool isSuccess);
  // The anchored x where the banner waits out of view; set at the start.
  float restX() const { return restX_; }

 protected:
  void Start() override;

 private:
  float AnchoredX() const;
  void SetAnchoredX(float x);

  float restX_ = 0.f;
  engine::Subscription completed_;
};

}  // namespace bastivor
