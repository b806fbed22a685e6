#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/protocol/response.h"

namespace corvane {

// Every event that the game server pushes, for those who watch them all. It comes after the event's typed listeners.
class IEventsProxy : public IManager {
public:
    Signal<const Ptr<EventResponse>&> ServerEvent;

    virtual void PushServerEvent(const Ptr<EventResponse>& eventResponse) = 0;
};

// Hands each event to the subscribers in their order. One that fails is logged, and the rest still get it.
class EventsProxy final : public Object, public IEventsProxy {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override { ServerEvent.Clear(); }

    void PushServerEvent(const Ptr<EventResponse>& eventResponse) override;
};

} // namespace corvane
