/*
 * Checks that an event pushed through the proxy reaches each subscriber, even when one of them
 * throws, and that the failure is logged with the event's name.
 */
#include "game/ground/app/events_proxy.h"

#include "game/ground/connection/events/session_events.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(EventsProxy, AFailingSubscriberIsLoggedAndTheRestStillRun) {
    const LogCapture log;
    EventsProxy proxy;
    std::string seen;
    proxy.ServerEvent.Add(&proxy, [&](const Ptr<EventResponse>&) { seen += 'A'; });
    // Placed between the other two, so the C proves that dispatch went on after the error.
    proxy.ServerEvent.Add(&proxy, [&](const Ptr<EventResponse>&) { throw StateError("broken"); });
    proxy.ServerEvent.Add(&proxy, [&](const Ptr<EventResponse>&) { seen += 'C'; });

    proxy.PushServerEvent(Make<KickedEventEventResponse>());
    // Shutdown drops the subscribers: the second push adds no letters and no second log line.
    proxy.OnShutdown();
    proxy.PushServerEvent(Make<KickedEventEventResponse>());

    EXPECT_EQ(seen, "AC");
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_TRUE(log.Has("[EventsProxy] Dispatch event (KickedEventEventResponse){ id=0 } error: broken\n"));
}

} // namespace
} // namespace corvane
