/*
 * Checks who hears an event, in what order, and what happens when listeners change the list during
 * delivery. Listeners add their letter to Heard, and Deliver sends one Kick and hands the letters
 * back, leaving Heard empty.
 */
#include "game/server/connection/event_controller.h"

#include "game/server/events/session_events.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Kick = KickedEventEventResponse;

struct EventListeners : testing::Test {
    template <class T = Kick>
    Token Listen(char name, std::function<void()> then = [] {}) {
        return Events->AddListener<T>({Events, [this, name, then](const T&) {
                                           Heard += name;
                                           then();
                                       }});
    }

    std::string Deliver() {
        Events->InvokeEvent(*Make<Kick>());
        return std::exchange(Heard, "");
    }

    LogWatch Watch;
    Ptr<EventController> Events = Make<EventController>();
    std::string Heard;
};

// D takes the slot B left, so it is heard before C, and disposing the stale copy of B's token does
// not remove D.
TEST_F(EventListeners, TheOwnClassComesFirstAndAFreedSlotIsTakenAgain) {
    Listen<EventResponse>('*');
    Listen<NewVersionEventResponse>('x');
    Listen('A');
    Token second = Listen('B');
    Listen('C');
    Token copy = second;
    second.Dispose();
    Listen('D');
    copy.Dispose();
    EXPECT_EQ(Deliver(), "ADC*");
}

// E joins the running delivery, C is gone before its turn, and B's error is logged without keeping
// D from hearing.
TEST_F(EventListeners, OneMayLeaveAddRemoveOrFailInMidDelivery) {
    Watch.Expect("Process event error: broken");
    Token first, third;
    first = Listen('A', [&] {
        Listen('E');
        first.Dispose();
        third.Dispose();
    });
    Listen('B', [] { throw Error("broken"); });
    third = Listen('C');
    Listen('D');
    EXPECT_EQ(Deliver(), "ABDE");
    EXPECT_EQ(Deliver(), "BDE");
}

} // namespace
} // namespace corvane
