#include "engine/core/timers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

std::vector<Timers::Entry>& Timers::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

Timers::Id Timers::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
  if (std::isnan(delay)) {
    Log::Warning("Timers: delay is NaN; the call runs at the next update");
    delay = 0.0;
  }
  if (!fn) return 0;
  const Id id = ++nextId_;
  const double due = Time::timeAsDouble() + delay;
  Entries().push_back({id, due, interval, std::move(fn)});
  earliestDue_ = std::min(earliestDue_, due);
  return id;
}

void Timers::Cancel(Id id) {
  for (auto& e : Entries()) {
    if (e.id == id) e.fn = nullptr;
  }
}

bool Timers::IsScheduled(Id id) {
  return std::any_of(Entries().begin(), Entries().end(), [id](const Entry& e) { return e.id == id && e.fn; });
}

std::size_t Timers::Count() {
  return static_cast<std::size_t>(
      std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return static_cast<bool>(e.fn); }));
}

// A call that runs the timers itself would fire calls out of order; the outer pass covers it, which is
// why Update does not come here while `updating_`.
void Timers::RunDue() {
  const double now = Time::timeAsDouble();
  updating_ = true;
  auto& entries = Entries();
  // Only timers that existed before this pass; indices, because a call may schedule (and so reallocate).
  const std::size_t count = entries.size();
  for (;;) {
    std::size_t next = count;
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = entries[i];
      if (e.fn && e.due <= now && (next == count || e.due < entries[next].due)) next = i;
    }
    if (next == count) break;
    Entry& e = entries[next];
    // Copy: the call may cancel itself, which clears the slot it lives in.
    auto fn = e.fn;
    if (e.interval > 0.0) {
      // An interval too small to move the due time would fire forever; let it wait for the next frame.
      e.due = e.due + e.interval > e.due ? e.due + e.interval : std::nextafter(now, INFINITY);
    } else {
      e.fn = nullptr;
    }
    fn();
  }
  std::erase_if(entries, [](const Entry& e) { return !e.fn; });
  earliestDue_ = INFINITY;
  for (const Entry& e : entries) earliestDue_ = std::min(earliestDue_, e.due);
  updating_ = false;
}

void Timers::CancelAll() {
  if (updating_) {
    // The pass is walking the list: empty the slots and let it drop them at its end.
    for (auto& e : Entries()) e.fn = nullptr;
  } else {
    Entries().clear();
  }
}

}  // namespace engine
