// The game clock. One per process: the frame loop advances it once per frame with the real time that
// passed; tests and the simulator advance it by hand with a fixed step.
// Game time is scaled and clamped per frame; real time is neither.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

class Time {
 public:
  static float time() { return time_; }  // game seconds since start
  // The same in double: a float of game time loses its milliseconds after a few days of play,
  // so anything that compares or schedules on game time uses this.
  static double timeAsDouble() { return timeExact_; }
  static float deltaTime() { return deltaTime_; }  // game seconds of this frame
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float smoothDeltaTime() { return smoothDeltaTime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static std::int64_t frameCount() { return frameCount_; }

  static float timeScale() { return timeScale_; }
  // Negative, NaN and infinite scales pause game time rather than poisoning it.
  static void SetTimeScale(float scale);
  // A frame that took longer than this (a hitch, a debugger stop) advances game time by this much only.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  // Values that are not positive (or NaN) are refused with a warning: they would stop game time for good.
  static void SetMaximumDeltaTime(float seconds);

  // Starts a new frame that took `realSeconds` of real time. A negative or non-finite frame time
  // (a clock stepping backwards, a broken timer) counts as an empty frame.
  // Inline: the simulator advances it a million times a game day.
  static void Advance(double realSeconds) {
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
  // Back to the state of a fresh process.
  static void Reset();

 private:
  static inline float time_ = 0.f;
  static inline double timeExact_ = 0.0;
  static inline float deltaTime_ = 0.f;
  static inline float unscaledDeltaTime_ = 0.f;
  static inline float smoothDeltaTime_ = 0.f;
  static inline double realtime_ = 0.0;
  static inline std::int64_t frameCount_ = 0;
  static inline float timeScale_ = 1.f;
  static inline float maximumDeltaTime_ = 1.f / 3.f;
};

}  // namespace engine
