#include "engine/core/wall_clock.h"

namespace engine {

WallClock::TimePoint WallClock::UtcNow() { return manual_ ? now_ : std::chrono::system_clock::now(); }

void WallClock::SetManual(TimePoint t) {
  manual_ = true;
  now_ = t;
}

void WallClock::Advance(std::chrono::duration<double> seconds) {
  if (!manual_) SetManual(std::chrono::system_clock::now());
  now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
}

void WallClock::UseSystem() { manual_ = false; }

}  // namespace engine
