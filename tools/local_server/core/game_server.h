#pragma once

#include "local_server/core/message_keeper.h"
#include "local_server/core/peer.h"
#include "local_server/core/turn.h"

#include <set>

namespace corvane {

struct TarsilLoginRequest;

// The life of a request, from the body of a frame to its one answer: signing in, confirmations, repeats, the handler's
// turn, and the events that go out before the answer. Nothing is sent until it is stored.
class GameServer {
public:
    GameServer(Backend& backend, RequestSerializer serializer);

    void OnConnected(Peer& peer) { _peers.insert(&peer); }
    void OnLeft(Peer& peer) { _peers.erase(&peer); }
    // Throws for a body that is no request.
    void OnMessage(Peer& peer, ByteSpan body);

    // A turn that no request has asked for.
    void Change(int32_t uid, const std::function<void(Turn&)>& change);
    // To everybody who is signed in.
    void Broadcast(EventResponse& event);
    void Kick(int32_t uid);
    // Runs the period follow-ups (follow_ups.h) of those who play whose next turn has come, and follows their
    // tournaments as their rule turns, and tells them. Co-op invitations that have run out end here too.
    void RenewPeriods();
    const std::set<Peer*>& Peers() const { return _peers; }

private:
    struct Outcome {
        std::string Answer;
        std::vector<Turn::Delivery> Events;
        // Those that go after the answer.
        std::vector<Turn::Delivery> Following = {};
    };

    Outcome DecideOrRefuseForSpace(Peer& peer, const IRequest& request, Fault fault);
    Outcome Decide(Peer& peer, const IRequest& request, Fault fault);
    void ExpireCoops(DateTime now);
    Outcome SignIn(Peer& peer, const TarsilLoginRequest& login);
    std::vector<Turn::Delivery> Summaries(int32_t uid);
    std::optional<std::vector<std::string>> MissedEvents(int32_t uid, const TarsilLoginRequest& login);
    Outcome ApplyOnce(int32_t uid, const IRequest& request);
    Outcome Apply(int32_t uid, const IRequest& request);
    void TakeConfirmations(int32_t uid, const IRequest& request);

    Outcome Failure(const IRequest& request, StatusCode status, std::string_view reason = {}) const;
    std::string Serialize(const IRequest& request, const RequestResponse& answer) const;
    void Deliver(const std::vector<Turn::Delivery>& events);
    void Send(Peer& peer, std::string_view message, std::string_view action = {});
    void Dismiss(int32_t uid, EventResponse&& farewell);
    Peer* PeerOf(int32_t uid) const;

    Backend& _backend;
    std::unique_ptr<IRequestSerializer> _serializer;
    std::optional<MessageKeeper> _keeper;
    std::set<Peer*> _peers;
    // When each player's follow-ups next have something to do: a limit's period, a store's offer, a quest's end.
    std::map<int32_t, DateTime> _nextPeriodTurn;
    // When each player's tournament rule next changes its state.
    std::map<int32_t, DateTime> _nextTournamentTurn;
};

} // namespace corvane
