/*
 * Runs queued steps in order, at most one per Update, until the queue ends, a step fails or one
 * waits past its limit.
 */
#include "app/demo/demo_errand.h"

namespace bastivor::app {

DemoErrand& DemoErrand::Then(Step step, double pauseAfter, double timeLimit) {
  steps_.push_back({std::move(step), pauseAfter, timeLimit});
  if (state_ == State::Idle) state_ = State::Running;
  return *this;
}

DemoErrand::State DemoErrand::Update(double now) {
  if (state_ != State::Running || now < readyAt_) return state_;
  // Reached only once the last step's pause is over, so Finished comes on a later call than the
  // final Done.
  if (next_ >= steps_.size()) return state_ = State::Finished;
  if (startedAt_ < 0) startedAt_ = now;
  Entry& step = steps_[next_];
  switch (step.run()) {
    case Outcome::Done:
      ++next_;
      [[fallthrough]];
    case Outcome::Again:
      readyAt_ = now + step.pause;
      // Each repeat after Again gets the full time limit anew.
      startedAt_ = -1;
      break;
    case Outcome::Wait:
      if (now - startedAt_ > step.limit) state_ = State::Failed;
      break;
    case Outcome::Fail:
      state_ = State::Failed;
      break;
  }
  return state_;
}

void DemoErrand::Extend(double now) {
  // Negative means no step is waiting, so there is no clock to restart.
  if (startedAt_ >= 0) startedAt_ = now;
}

}  // namespace bastivor::app
