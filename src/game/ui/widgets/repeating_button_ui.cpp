/*
 * Turns a held press into a series of events. OnPointerDown sets up the schedule, Update runs
 * Pulse every frame, and release, hiding or showing the button clears the hold.
 */
#include "game/ui/widgets/repeating_button_ui.h"

#include <algorithm>

#include "engine/core/time.h"

namespace bastivor {

void RepeatingButtonUI::OnEnable() {
  isPressed_ = false;
  Selectable::OnEnable();
}

void RepeatingButtonUI::OnDisable() {
  isPressed_ = false;
  Selectable::OnDisable();
}

void RepeatingButtonUI::OnPointerDown(engine::PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  const double now = engine::Time::timeAsDouble();
  isPressed_ = true;
  // Due at once, so the first Pulse after the press fires without a wait.
  nextUpdateTime_ = now;
  longHoldTime_ = now + longHoldThreshold;
  currentPulseRate_ = startingPulseRate;
  onPointerDown.Raise();
}

void RepeatingButtonUI::OnPointerUp(engine::PointerEventData& data) {
  Selectable::OnPointerUp(data);
  isPressed_ = false;
  onPointerUp.Raise();
}

void RepeatingButtonUI::Update() {
  Selectable::Update();
  Pulse();
}

void RepeatingButtonUI::Pulse() {
  if (!isPressed_) return;
  const double now = engine::Time::timeAsDouble();
  if (now < nextUpdateTime_) return;
  // From the due time, not the frame time, so a slow frame does not stretch the schedule.
  nextUpdateTime_ += currentPulseRate_;
  // Halved after it is used: from 0.5 the gaps run 0.5, 0.25, 0.125, then 0.1, giving pulses at 0,
  // 0.5, 0.75, 0.875 and 0.975 s.
  currentPulseRate_ = std::max(currentPulseRate_ * 0.5f, kFastestPulseRate);
  const bool longHold = now >= longHoldTime_;
  if (!longHold || !switchToLong) onHold.Raise();
  if (longHold) onLongHold.Raise();
}

}  // namespace bastivor
