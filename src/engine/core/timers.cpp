#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

std::vector<Timers::Entry>& Timers::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

Timers::Id Timers::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
  const Id id = ++nextId_;
  Entries().push_back({id, static_cast<double>(Time::time()) + delay, interval, std::move(fn)});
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

void Timers::Update() {
  const double now = Time::time();
  auto& entries = Entries();
  // Index loop: a callback may schedule or cancel timers.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    while (entries[i].fn && entries[i].due <= now) {
      auto fn = entries[i].fn;
      if (entries[i].interval > 0.0) {
        entries[i].due += entries[i].interval;
      } else {
        entries[i].fn = nullptr;
      }
      fn();
    }
  }
  std::erase_if(entries, [](const Entry& e) { return !e.fn; });
}

void Timers::CancelAll() { Entries().clear(); }

}  // namespace engine
