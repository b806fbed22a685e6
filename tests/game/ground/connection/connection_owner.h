/*
 * Gives a test a Connection whose surroundings it controls, and gathers what comes out of it. Open
 * builds the link and subscribes to its events; the session check is answered from Address and
 * Session, at once or later by the test. Answers go back to the request that asked, while events
 * leave their ids in EventIds.
 */
#pragma once

#include "game/ground/connection/link/connection.h"
#include "game/ground/connection/requests/session_requests.h"

namespace corvane {

// Owns a bare Connection as the connection manager would, but only notes what happens and never retries.
class ConnectionOwner final : public Object {
public:
    ServerAddress Address;
    std::string Session = "session";
    // When false, the answers only pile up in Checks, and the test calls them in the order and
    // with the result it wants.
    bool AllowsAtOnce = true;
    std::vector<Connection::SessionRequestCallback> Checks;

    Ptr<Connection> Link;
    std::vector<std::string> Errors;
    std::vector<uint64_t> EventIds;
    int Answers = 0; // Those that reached the callback of a Ping().
    int SlowSignals = 0;

    // May be called again to replace the link. Address, Session and the lists are kept, so a test
    // that reopens clears what it counts.
    void Open(Connection::Setup setup, RequestSerializer serializer = RequestSerializer::Json) {
        setup.LoginCreator = Make<Logins>();
        setup.AllowConnectionCheck = {this,
                                      [this](const Connection::Login&, Connection::SessionRequestCallback answer) {
                                          Checks.push_back(answer);
                                          if (AllowsAtOnce)
                                              answer(true, Address, Session);
                                      }};
        Link = Make<Connection>(std::move(setup), MakeRequestSerializer(serializer, true));
        Link->ErrorEvent.Add(this, [this](const ServerException& error) { Errors.push_back(error.ToString()); });
        Link->SlowResponseEvent.Add(this, [this] { ++SlowSignals; });
        // Events belong to no request of ours, so only the other messages are handed to Done,
        // which runs the callback that Ping set.
        Link->ResponseEvent.Add(this, [this](const Ptr<IRequest>& request, const Ptr<ResponseBase>& message) {
            if (const Ptr<EventResponse> event = message.As<EventResponse>())
                EventIds.push_back(event->Id);
            else
                request->Done(message.As<RequestResponse>());
        });
    }

    // A skippable ping may be given up when the connection is lost; any other is kept and sent
    // again.
    void Ping(bool skippable = false) {
        const auto ping = Make<PingRequest>(PingRequest::Reply(this, [this](const Ptr<PingResponse>&) { ++Answers; }));
        ping->SkipOnReconnect = skippable;
        Link->QueueRequest(ping);
    }

private:
    struct Logins : Object, ILoginCreator {
        Ptr<IRequest> CreateLoginRequest(const std::string& sid, uint32_t requestId) override {
            const auto login = Make<TarsilLoginRequest>();
            login->sid = sid;
            login->requestId = requestId;
            return login;
        }
    };
};

} // namespace corvane
