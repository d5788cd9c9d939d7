// The banner that slides in over the battlefield after each stage with its result and the gold per
// second it earned, holds for a few seconds and slides back out of view. A new result stops the
// slides of the previous one and starts again from the rest position, so the banner never drifts.
// A failed stage adds a third line saying how many enemies got through, counted from the escapes of
// the stage being played.
#pragma once

#include <cstdint>
#include <string>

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
  engine::BehaviourHandle<engine::Text> escapesText;  // shown under the rate after a failure

  // The lines' tops and heights inside the 58-px banner: two lines, or three after a failure.
  struct Row {
    float top;
    float height;
  };
  static constexpr Row kHeaderRow{4.f, 24.f};
  static constexpr Row kRateRow{30.f, 24.f};
  static constexpr Row kTightHeaderRow{2.f, 19.f};
  static constexpr Row kTightRateRow{21.f, 18.f};
  static constexpr Row kEscapesRow{39.f, 18.f};

  // "1 enemy got through", "12 enemies got through".
  static std::string EscapesLine(std::int32_t escapes);
  // Escapes counted since the current stage began.
  std::int32_t escapes() const { return escapes_; }

  void OnPopIn(double gps, std::int64_t currentStage, bool isSuccess);
  // The anchored x where the banner waits out of view; set at the start.
  float restX() const { return restX_; }

 protected:
  void Start() override;

 private:
  float AnchoredX() const;
  void SetAnchoredX(float x);

  void Arrange(bool withEscapes);

  float restX_ = 0.f;
  std::int32_t escapes_ = 0;
  engine::Subscription completed_;
  engine::Subscription escaped_;
  engine::Subscription stageChanged_;
};

}  // namespace bastivor
