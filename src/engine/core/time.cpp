#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Time::SetTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.f)) {
    Log::Warning("Time: maximum delta time must be above 0, got {0}; keeping {1}", seconds, maximumDeltaTime_);
    return;
  }
  maximumDeltaTime_ = seconds;
}

void Time::Advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
  realtime_ += realSeconds;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  const double clamped = std::min(realSeconds, static_cast<double>(maximumDeltaTime_));
  deltaTime_ = static_cast<float>(clamped * timeScale_);
  // Accumulate in double so long runs do not stall when float seconds lose their fraction.
  timeExact_ += deltaTime_;
  time_ = static_cast<float>(timeExact_);
  // Exponential smoothing, seeded with the first frame.
  smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
  ++frameCount_;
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
