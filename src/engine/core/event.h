// Typed multicast events with RAII subscriptions.
// Raising with no listeners does nothing; listeners added during a raise are first called by the next
// raise, and listeners removed during a raise are not called again, even later in the same raise.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes when destroyed or reset. Outliving the event is harmless.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // An empty handler subscribes nothing and gets an inactive subscription.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    if (!handler) return Subscription();
    const std::size_t id = ++state_->nextId;
    state_->listeners.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Raise(Args... args) {
    // Keep the state alive even if a handler somehow destroys the event's owner.
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->listeners.size();
    RaiseScope scope(*state);
    for (std::size_t i = 0; i < count && i < state->listeners.size(); ++i) {
      // Hold the handler: it may unsubscribe itself, which clears the slot it lives in.
      if (std::shared_ptr<Handler> handler = state->listeners[i].handler) (*handler)(args...);
    }
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& l : state_->listeners) n += l.handler ? 1 : 0;
    return n;
  }
  bool HasListeners() const { return ListenerCount() > 0; }

 private:
  struct Listener {
    std::size_t id;
    std::shared_ptr<Handler> handler;  // shared, so a raise holds it without copying the function
  };
  struct State {
    std::vector<Listener> listeners;
    std::size_t nextId = 0;
    int raising = 0;

    void Remove(std::size_t id) {
      for (auto& l : listeners) {
        if (l.id == id) l.handler = nullptr;
      }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(listeners, [](const Listener& l) { return !l.handler; });
    }
  };
  // Removals during a raise only empty slots; the outermost raise compacts when it ends, however it ends.
  struct RaiseScope {
    explicit RaiseScope(State& s) : state(s) { ++state.raising; }
    ~RaiseScope() {
      if (--state.raising == 0) state.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
    State& state;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
