/*
 * Raises a server event subscriber by subscriber, with the try block inside the loop so that a
 * std::exception from one ends just that call.
 */
#include "game/ground/app/events_proxy.h"

namespace corvane {

void EventsProxy::PushServerEvent(const Ptr<EventResponse>& eventResponse) {
    ServerEvent.RaiseEach([&](const auto subscriber) {
        try {
            subscriber(eventResponse);
        } catch (const std::exception& error) {
            Log::Error("[EventsProxy] Dispatch event {0} error: {1}\n{2}", eventResponse, error,
                       LocationOf(subscriber.GetOwner().Lock().Get()));
        }
    });
}

} // namespace corvane
