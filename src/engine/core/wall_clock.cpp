#include "engine/core/wall_clock.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

WallClock::TimePoint WallClock::UtcNow() { return manual_ ? now_ : std::chrono::system_clock::now(); }

void WallClock::SetManual(TimePoint t) {
  manual_ = true;
  now_ = t;
}

void WallClock::Advance(std::chrono::duration<double> seconds) {
  if (!manual_) SetManual(std::chrono::system_clock::now());
  // Converting NaN, or a time beyond the clock's range, to integer ticks is undefined; refuse it.
  using Ticks = std::chrono::system_clock::duration;
  const double ticks = std::chrono::duration<double, Ticks::period>(seconds).count();
  const double target = static_cast<double>(now_.time_since_epoch().count()) + ticks;
  if (!std::isfinite(ticks) || std::abs(target) > 9.0e18) {
    Log::Warning("WallClock: cannot advance by {0} seconds", seconds.count());
    return;
  }
  now_ += std::chrono::duration_cast<Ticks>(seconds);
}

void WallClock::UseSystem() { manual_ = false; }

}  // namespace engine
