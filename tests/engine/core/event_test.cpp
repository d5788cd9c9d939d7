#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, RaiseWithoutListenersDoesNothing) {
  Event<int> e;
  e.Raise(3);
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, SubscriptionUnsubscribesWhenDestroyed) {
  Event<int> e;
  int sum = 0;
  {
    Subscription s = e.Subscribe([&](int v) { sum += v; });
    e.Raise(2);
  }
  e.Raise(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, ListenersChangedDuringRaiseAreSafe) {
  Event<> e;
  std::vector<int> calls;
  std::optional<Subscription> second;
  std::vector<Subscription> added;
  Subscription first = e.Subscribe([&] {
    calls.push_back(1);
    second.reset();  // removes a listener later in this raise: it must not run
    added.push_back(e.Subscribe([&] { calls.push_back(3); }));  // first runs next raise
  });
  second.emplace(e.Subscribe([&] { calls.push_back(2); }));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, HandlerMayUnsubscribeItself) {
  Event<> e;
  int calls = 0;
  Subscription self;
  self = e.Subscribe([&] {
    ++calls;
    self.Reset();
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionMayOutliveEvent) {
  Subscription s;
  {
    Event<> e;
    s = e.Subscribe([] {});
  }
  s.Reset();  // must not touch freed memory (checked by the sanitizer preset)
  SUCCEED();
}

}  // namespace
