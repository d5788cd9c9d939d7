/*
 * Keeps the clock's settings in range and restores its starting state.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Time::SetTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }

void Time::SetMaximumDeltaTime(float seconds) {
  // Negated so that NaN, which fails each comparison, is refused as well; positive infinity passes
  // and in effect lifts the clamp in Advance.
  if (!(seconds > 0.f)) {
    Log::Warning("Time: maximum delta time must be above 0, got {0}; keeping {1}", seconds, maximumDeltaTime_);
    return;
  }
  maximumDeltaTime_ = seconds;
}

void Time::Reset() {
  time_ = 0.f;
  timeExact_ = 0.0;
  deltaTime_ = 0.f;
  unscaledDeltaTime_ = 0.f;
  smoothDeltaTime_ = 0.f;
  realtime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.f;
  maximumDeltaTime_ = 1.f / 3.f;
}

}  // namespace engine
