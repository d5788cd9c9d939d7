// A button that keeps firing while it is held: one pulse at the press, then pulses at a rate that
// halves from startingPulseRate down to 0.1 s, and from longHoldThreshold on "long" pulses (the stage
// buttons jump ten stages then). Pulses run on game time; hiding the button ends its hold.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace bastivor {

class RepeatingButtonUI : public engine::Selectable {
 public:
  static constexpr float kFastestPulseRate = 0.1f;

  float startingPulseRate = 0.5f;
  float longHoldThreshold = 2.f;
  // Long-hold pulses fire onLongHold only, instead of both.
  bool switchToLong = false;

  engine::Event<> onPointerDown;
  engine::Event<> onHold;
  engine::Event<> onLongHold;
  engine::Event<> onPointerUp;

  bool isPressed() const { return isPressed_; }
  double nextUpdateTime() const { return nextUpdateTime_; }
  float currentPulseRate() const { return currentPulseRate_; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  // At most one pulse per call, when one is due; the frame calls it.
  void Pulse();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool isPressed_ = false;
  double longHoldTime_ = 0;
  double nextUpdateTime_ = 0;
  float currentPulseRate_ = 0.5f;
};

}  // namespace bastivor
