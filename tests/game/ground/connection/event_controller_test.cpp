/*
 * Checks who hears an event, and in what order. Each listener adds its letter to Heard when
 * called, so the text left after a delivery is the order of the calls. Listeners to the event's
 * own class come before those of its bases, and within a class the slot decides, not the time of
 * registering.
 */
#include "game/ground/connection/link/event_controller.h"

#include "base/fields/fields.h"
#include "game/ground/connection/events/session_events.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Kick = KickedEventEventResponse;

// An event whose class has a base of its own between it and every event's.
struct WarningEvent : EventResponse {
    static void Describe(Fields<WarningEvent>& f) { f.Base<EventResponse>(); }
};
struct StormWarningEvent : WarningEvent {
    static void Describe(Fields<StormWarningEvent>& f) { f.Base<WarningEvent>(); }
};
const Registered<WarningEvent, StormWarningEvent> registered;

struct EventListeners : testing::Test {
    template <class T = Kick>
    Token Listen(char name, std::function<void()> then = [] {}) {
        return Events->AddListener<T>({Events, [this, name, then](const T&) {
                                           Heard += name;
                                           // Runs after the letter is added, so a listener that
                                           // throws still counts as heard.
                                           then();
                                       }});
    }

    std::string Deliver() {
        Events->InvokeEvent(*Make<Kick>());
        // Empties Heard, so that each delivery is read by itself.
        return std::exchange(Heard, "");
    }

    LogWatch Watch;
    Ptr<EventController> Events = Make<EventController>();
    std::string Heard;
};

TEST_F(EventListeners, TheOwnClassComesFirstAndAFreedSlotIsTakenAgain) {
    Listen<EventResponse>('*');
    Listen<NewVersionEventResponse>('x');
    Listen('A');
    Token second = Listen('B');
    Listen('C');
    Token copy = second;
    second.Dispose();
    Listen('D');
    // The copy's listener is already gone and D now holds its slot; a stale token must not remove
    // D.
    copy.Dispose();
    EXPECT_EQ(Deliver(), "ADC*");
}

// Once every slot is free the numbering starts again, so the order is that of registering.
TEST_F(EventListeners, AnEmptiedContainerStartsAfresh) {
    std::vector<Token> tokens = {Listen('A'), Listen('B'), Listen('C')};
    for (Token& token : tokens)
        token.Dispose();
    Listen('D');
    Listen('E');
    // Were the last freed slot handed out first, D would sit behind E and this would read ED.
    EXPECT_EQ(Deliver(), "DE");
}

TEST_F(EventListeners, OneMayLeaveAddRemoveOrFailInMidDelivery) {
    Watch.Expect("Process event error: broken");
    Token first, third;
    first = Listen('A', [&] {
        // E is added while no slot is free, so it lands behind D and is still heard in this
        // delivery. C, removed before its turn, is not.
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

TEST_F(EventListeners, EveryBaseClassIsHeardNearestFirst) {
    Listen<EventResponse>('*');
    Listen<WarningEvent>('W');
    Listen<StormWarningEvent>('S');
    Events->InvokeEvent(*Make<StormWarningEvent>());
    Events->InvokeEvent(*Make<WarningEvent>());
    // SW* is the storm warning and W* the plain one, which does not reach listeners of the derived
    // class. Registering ran the other way round, so nearness alone sets this order.
    EXPECT_EQ(Heard, "SW*W*");
}

} // namespace
} // namespace corvane
