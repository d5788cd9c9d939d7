// Repeating and delayed calls on game time, run by the frame loop after the frame's updates.
// Calls scheduled from inside a call wait for the next Update, so a call that schedules itself
// with no delay cannot spin a frame forever.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class Timers {
 public:
  using Id = std::uint64_t;

  // First call `delay` game seconds from now, then every `interval` seconds (interval <= 0: once).
  // A NaN delay counts as no delay (logged); an infinite one never comes due.
  static Id InvokeRepeating(std::function<void()> fn, double delay, double interval);
  static Id Invoke(std::function<void()> fn, double delay) { return InvokeRepeating(std::move(fn), delay, 0.0); }
  // Safe from inside any call, including the one being cancelled.
  static void Cancel(Id id);
  static bool IsScheduled(Id id);
  // Runs every call that is due at the current game time, earliest first. A repeating timer that fell
  // several intervals behind (a long frame) fires once per interval missed, as a real timer would.
  // Inline for the frames with nothing due (nearly all): two reads and no call.
  static void Update() {
    if (!updating_ && !(Time::timeAsDouble() < earliestDue_)) RunDue();
  }
  static void CancelAll();
  // Timers still waiting to fire.
  static std::size_t Count();

 private:
  struct Entry {
    Id id;
    double due;
    double interval;
    std::function<void()> fn;
  };
  static std::vector<Entry>& Entries();
  static void RunDue();
  static inline Id nextId_ = 0;
  static inline bool updating_ = false;
  // No timer waiting to fire is due before this, so an Update before it has nothing to do. Kept at
  // or below the earliest due time: scheduling lowers it, a pass that fires sets it exactly.
  static inline double earliestDue_ = -INFINITY;
};

}  // namespace engine
