#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>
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

TEST(Event, NestedRaiseDefersCleanupToTheOutermostRaise) {
  Event<int> e;
  std::vector<int> calls;
  std::optional<Subscription> victim;
  Subscription outer = e.Subscribe([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) {
      e.Raise(1);      // re-enters while the outer raise walks the list
      victim.reset();  // removed after the nested raise has ended
    }
  });
  victim.emplace(e.Subscribe([&](int depth) { calls.push_back(10 + depth); }));
  e.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));  // the victim heard the nested raise only
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, MovedSubscriptionsKeepOrDropTheirListener) {
  Event<> e;
  int a = 0;
  int b = 0;
  Subscription first = e.Subscribe([&] { ++a; });
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.Active());
  EXPECT_TRUE(moved.Active());
  e.Raise();
  moved = e.Subscribe([&] { ++b; });  // assigning over an active subscription drops its listener
  e.Raise();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, EmptyHandlerSubscribesNothing) {
  Event<int> e;
  Subscription s = e.Subscribe(nullptr);
  EXPECT_FALSE(s.Active());
  EXPECT_FALSE(e.HasListeners());
  e.Raise(1);  // must not call an empty function
}

TEST(Event, ArgumentsReachEveryListenerUnchanged) {
  Event<double, std::int64_t, bool> e;
  std::vector<std::tuple<double, std::int64_t, bool>> heard;
  std::vector<Subscription> subs;
  for (int i = 0; i < 3; ++i) {
    subs.push_back(e.Subscribe([&](double gps, std::int64_t stage, bool ok) { heard.emplace_back(gps, stage, ok); }));
  }
  e.Raise(12.5, 40, true);
  ASSERT_EQ(heard.size(), 3u);
  for (const auto& h : heard) EXPECT_EQ(h, std::make_tuple(12.5, std::int64_t{40}, true));
}

}  // namespace
