#include "engine/core/wall_clock.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

WallClock::TimePoint WallClock::UtcNow() {
  return manual_.load(std::memory_order_acquire) ? now_.load(std::memory_order_acquire)
                                                 : std::chrono::system_clock::now();
}

void WallClock::SetManual(TimePoint t) {
  // The simulator sets the clock every frame: release stores, not full fences, keep that cheap.
  now_.store(t, std::memory_order_release);
  if (!manual_.load(std::memory_order_relaxed)) manual_.store(true, std::memory_order_release);
}

void WallClock::Advance(std::chrono::duration<double> seconds) {
  if (!manual_) SetManual(std::chrono::system_clock::now());
  // Converting NaN, or a time beyond the clock's range, to integer ticks is undefined; refuse it.
  using Ticks = std::chrono::system_clock::duration;
  const double ticks = std::chrono::duration<double, Ticks::period>(seconds).count();
  const TimePoint now = now_.load();
  const double target = static_cast<double>(now.time_since_epoch().count()) + ticks;
  if (!std::isfinite(ticks) || std::abs(target) > 9.0e18) {
    Log::Warning("WallClock: cannot advance by {0} seconds", seconds.count());
    return;
  }
  now_.store(now + std::chrono::duration_cast<Ticks>(seconds));
}

void WallClock::UseSystem() { manual_ = false; }

}  // namespace engine
