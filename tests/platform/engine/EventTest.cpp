/*
 * Pins what handlers may do to an event while it is being raised and how long a subscription
 * lasts. Raise walks a snapshot, so handlers added or removed during it take effect from the next
 * raise.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"

using engine::Event;

TEST(Event, RaisesInSubscriptionOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared first because the first handler captures it by reference; its id is assigned before
    // the raise.
    Event<int>::Id second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(second);  // still called this time: the raise works on a snapshot
        event.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    event.Raise(2);
    // Raise 2 adds another late handler as well, but the snapshot holds just the one from raise 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST(Event, HandlerMayUnsubscribeItself) {
    Event<> event;
    int calls = 0;
    Event<>::Id id = 0;
    id = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(id);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndMayOutliveTheEvent) {
    int calls = 0;
    Event<>::Subscription outlives;
    {
        Event<> event;
        {
            auto sub = event.SubscribeScoped([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        outlives = event.SubscribeScoped([&] { ++calls; });
        EXPECT_TRUE(outlives.Active());
    }
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();
    EXPECT_EQ(calls, 1);
}
