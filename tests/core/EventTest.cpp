/*
 * Pins down what listeners may do to an event, above all while it is being raised. A raise works
 * on a snapshot of the listeners, yet still honours removals made on the way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Event.h"

using platform::Event;
using platform::EventToken;

TEST(Events, ListenersRunInSubscriptionOrderAndTokensRemoveExactlyOne) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Invoke(1);  // no listeners: nothing happens
  EventToken a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  EventToken c = e.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Invoke(1);
  e.Remove(a);
  e.Remove(c);
  // This token was not handed out by the event; removing it must leave "b" subscribed.
  e.Remove(12345);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
}

TEST(Events, ChangesDuringARaiseAreSafe) {
  Event<> e;
  std::vector<std::string> calls;
  EventToken second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);                          // not called later in this raise
    e.Add([&] { calls.push_back("added"); });  // first called at the next raise
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // The first listener runs again and adds another "added", but that one waits for a third raise,
  // so only one appears.
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Events, AListenerMayDestroyTheEvent) {
  auto e = std::make_unique<Event<>>();
  int after = 0;
  e->Add([&] { e.reset(); });
  e->Add([&] { ++after; });
  e->Invoke();
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(after, 1) << "the raise finishes with the snapshot it took";
}
