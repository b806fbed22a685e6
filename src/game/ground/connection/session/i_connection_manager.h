#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/link/event_controller.h"
#include "game/ground/connection/protocol/request.h"

namespace corvane {

struct PingResponse;
struct ServerData;

// The game's one connection to the game server. It is ready after the first login, holds events back until every
// manager is, and decides for each failure between a silent retry, a question and a restart.
class IConnectionManager : public IManager {
public:
    // An answer is slow in coming; and the next message has come.
    Signal<> SlowResponseStartEvent;
    Signal<> SlowResponseEndEvent;

    // The model of the last login.
    virtual const Ptr<ServerData>& Data() const = 0;
    virtual PlayerId Uid() const = 0;
    // The current session's id; empty before the first login. It stays in memory: it is never logged or stored.
    virtual std::string SessionId() const = 0;
    // How this connection signed in.
    virtual SocialNetwork EntryType() const = 0;
    virtual std::string UserId() const = 0;
    // The UTC time after which the server would like the client to reconnect.
    virtual std::optional<DateTime> NeedReconnectTime() const = 0;

    virtual void SendRequest(Ptr<IRequest> request) = 0;
    // Null unless the answer is a good one.
    virtual void Ping(Callback<void(Ptr<PingResponse>)> callback) = 0;
    virtual void ReConnect(SocialNetwork loginType, std::string loginId, Callback<void(bool success)> callback) = 0;

    // Also for events that the game makes itself.
    virtual void ProcessEvent(const Ptr<EventResponse>& response) = 0;
    template <class T>
    [[nodiscard]] Token AddEventListener(Callback<void(const T&)> callback) {
        return Events().AddListener<T>(std::move(callback));
    }
    virtual EventController& Events() = 0;

    // The ways of signing in to the account. Checking and appending tell whose that way is now.
    virtual void ShowEntryPoints(SocialNetwork type, Callback<void(std::vector<EntryPoint>)> callback) = 0;
    virtual void CheckEntryPoint(SocialNetwork type, std::string id, Callback<void(PlayerId)> callback) = 0;
    virtual void AppendEntryPoint(SocialNetwork type, std::string id, bool force,
                                  Callback<void(PlayerId)> callback) = 0;
    virtual void RemoveEntryPoint(SocialNetwork network, std::string userId, Callback<void(bool removed)> callback) = 0;
};

} // namespace corvane
