// Repeating and delayed calls on game time, run by the frame loop after the frame's updates.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Timers {
 public:
  using Id = std::uint64_t;

  // First call `delay` game seconds from now, then every `interval` seconds (interval <= 0: once).
  static Id InvokeRepeating(std::function<void()> fn, double delay, double interval);
  static Id Invoke(std::function<void()> fn, double delay) { return InvokeRepeating(std::move(fn), delay, 0.0); }
  static void Cancel(Id id);
  static bool IsScheduled(Id id);
  // Runs every call that is due at the current game time. A repeating timer that fell several intervals
  // behind (a long frame) fires once per interval missed, as a real timer would.
  static void Update();
  static void CancelAll();

 private:
  struct Entry {
    Id id;
    double due;
    double interval;
    std::function<void()> fn;
  };
  static std::vector<Entry>& Entries();
  static inline Id nextId_ = 0;
};

}  // namespace engine
