// The UTC wall clock the profile's time stamps read. The app uses the system clock; tests and the
// simulator set it by hand so absences and time stamps are deterministic.
#pragma once

#include <atomic>
#include <chrono>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  // From now on the clock stands at `t` until advanced or set again.
  static void SetManual(TimePoint t);
  // Switches to the manual clock if needed. A NaN step, or one past the clock's range, is refused (logged).
  static void Advance(std::chrono::duration<double> seconds);
  static void UseSystem();
  static bool IsManual() { return manual_.load(); }

 private:
  // Atomic: the save writer's thread reads the clock (a fresh profile's creation stamp) while a test
  // or the simulator moves it.
  static inline std::atomic<bool> manual_ = false;
  static inline std::atomic<TimePoint> now_{};
};

}  // namespace engine
