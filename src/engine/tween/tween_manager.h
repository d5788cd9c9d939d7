// Runs every tween: a pool of records stepped once per frame on game or real time, killed by target,
// stopped by themselves when their linked object is destroyed. Callbacks may start and kill tweens
// freely, this one included; a tween started during a step waits for the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace engine {

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a filled record and runs it from the next step on.
  Tween Start(TweenRecord record);
  // Negative or non-finite deltas count as 0. Refused, with a warning, from inside a tween's callback.
  // Inline for the frames with nothing to step (most of a headless run's, and a still screen's): the
  // pass is counted and no call made.
  void Update(float gameDelta, float realDelta) {
    if (active_ == 0 && !updating_) {
      ++pass_;
      return;
    }
    StepAll(gameDelta, realDelta);
  }
  // Every tween with that target; see Tween::Kill. Null finds nothing. Returns how many were killed.
  int Kill(const void* target, bool complete = false);
  // Without completing any.
  void KillAll();
  bool IsTweening(const void* target) const;
  std::size_t activeCount() const { return active_; }
  // Records in the pool, running or waiting for reuse.
  std::size_t poolSize() const { return records_.size(); }

  // The easing of tweens that do not choose one.
  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

 private:
  friend class Tween;

  void StepAll(float gameDelta, float realDelta);
  TweenRecord* Resolve(std::uint32_t index, std::uint32_t generation);
  void KillOne(std::uint32_t index, bool complete);
  void Step(TweenRecord& r, float dt);
  bool ReadStart(TweenRecord& r);
  bool Apply(TweenRecord& r, float progress);
  void Finish(TweenRecord& r);
  void Release(TweenRecord& r);
  void Recycle(TweenRecord& r);
  template <typename F>
  bool Call(TweenRecord& r, F&& fn);

  // A deque keeps every record where it is while callbacks start new tweens mid-step.
  std::deque<TweenRecord> records_;
  std::vector<std::uint32_t> free_;
  std::size_t active_ = 0;
  std::uint64_t pass_ = 0;
  bool updating_ = false;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
