#include "local_server/core/game_server.h"

#include "base/log.h"
#include "base/text.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "local_server/connection/new_account.h"
#include "local_server/coop/coop.h"
#include "local_server/core/follow_ups.h"
#include "local_server/core/handlers.h"
#include "local_server/mechanics/tournament_bucket.h"

#include <cstdlib>

namespace corvane {
namespace {

// By its class, since in the binary forms the action's text is whatever the sender likes.
bool IsCheat(const IRequest& request) {
    return Text::Contains(TypeName(typeid(request)), "Cheat");
}

} // namespace

GameServer::GameServer(Backend& backend, RequestSerializer serializer)
    : _backend(backend), _serializer(MakeRequestSerializer(serializer)) {
    std::filesystem::path kept = _backend.Options.KeepsMessagesIn;
    if (const char* variable = std::getenv(ServerOptions::KeepMessagesVariable); kept.empty() && variable)
        kept = variable;
    if (!kept.empty())
        _keeper.emplace(kept, serializer);
    _backend.Online = [this] {
        std::vector<int32_t> uids;
        for (const Peer* peer : _peers)
            if (peer->Uid != 0)
                uids.push_back(peer->Uid);
        std::ranges::sort(uids);
        return uids;
    };
}

void GameServer::OnMessage(Peer& peer, ByteSpan body) {
    const Ptr<IRequest> request = _serializer->DeserializeRequest(body);
    if (request->request.empty())
        throw FormatError("The message names no action");
    if (_keeper)
        _keeper->Read(*request);

    const Fault fault = _backend.Faults.TakeFor(request->request);
    if (fault == Fault::DropRequest)
        return peer.Reset();
    const Outcome outcome = DecideOrRefuseForSpace(peer, *request, fault);
    if (fault == Fault::DropAnswer)
        peer.Reset();
    if (fault == Fault::Hold)
        peer.SetHeld(true);
    Deliver(outcome.Events);
    Send(peer, outcome.Answer, request->request);
    Deliver(outcome.Following);
}

// A store that finds no room has rolled the request back: it is answered as any failure is, so that the client does
// not take it for applied, and a repeat of it later is applied afresh.
GameServer::Outcome GameServer::DecideOrRefuseForSpace(Peer& peer, const IRequest& request, Fault fault) {
    try {
        return Decide(peer, request, fault);
    } catch (const DatabaseError& failure) {
        if (!failure.IsOutOfSpace())
            throw;
        Log::Error("[Server] The disk of the server's data folder {0} is full ({1}): {2} of player {3} is not applied. "
                   "Free some space there; the server goes on with the next request.",
                   _backend.Options.DataDir, failure.what(), TypeName(typeid(request)), peer.Uid);
        return Failure(request, StatusCode::Error, "The server cannot store the request");
    }
}

GameServer::Outcome GameServer::Decide(Peer& peer, const IRequest& request, Fault fault) {
    switch (fault) {
    case Fault::Refuse: return Failure(request, StatusCode::Error);
    case Fault::Unauthorized: return Failure(request, StatusCode::Unauthorized);
    case Fault::OutdatedModel: return Failure(request, StatusCode::OutDatedModel);
    default: break;
    }
    if (const auto* login = dynamic_cast<const TarsilLoginRequest*>(&request))
        return SignIn(peer, *login);
    if (!_backend.Store.Exists(peer.Uid))
        return Failure(request, StatusCode::Unauthorized);
    return ApplyOnce(peer.Uid, request);
}

GameServer::Outcome GameServer::SignIn(Peer& peer, const TarsilLoginRequest& login) {
    peer.Uid = 0;
    AccountStore& store = _backend.Store;
    const int32_t uid = store.OwnerOfSession(OrEmpty(login.sid));
    if (uid == 0 || store.BanAt(uid, _backend.Clock.UnixNow()).ReasonId != 0)
        return Failure(login, StatusCode::Unauthorized);

    Turn turn(_backend, *_serializer, uid);
    turn.Answers(login, false, login.cm == 0);
    const std::optional<std::vector<std::string>> missed = MissedEvents(uid, login);
    if (!missed)
        return Failure(login, StatusCode::OutDatedModel);
    TakeConfirmations(uid, login);

    const bool firstSignIn = store.Model(uid).empty();
    // The schedule first, which everything after it reads.
    FollowTheCalendar(turn);
    // Before the others, and on a timetable of its own: its rule turns apart from the periods.
    Tournaments::Follow(turn, false);
    _nextTournamentTurn[uid] = Tournaments::NextTurn(turn);
    ServerData& model = turn.Me().Model();
    model.ts = turn.Now;
    // The model holds every limit for its current period. A mirror that resumes hears of the renewals; a fresh one
    // finds them in the model, whose last event counts them.
    FollowUp::Run(turn, {.When = Moment::SignIn, .FirstSignIn = firstSignIn, .Resumes = login.cm != 0});
    _nextPeriodTurn[uid] = FollowUp::Next(turn, Moment::SignIn);
    model.lastEvent = store.LastEvent(uid);
    LoginResponse answer;
    answer.Response = {.Model = &model, .Sid = login.sid};
    Outcome outcome{Serialize(login, answer)};
    const std::vector<Turn::Delivery> renewals = turn.Commit();

    Dismiss(uid, ReplaceConnectionEventResponse());
    peer.Uid = uid;
    for (const std::string& event : *missed)
        outcome.Events.push_back({uid, event});
    if (login.cm != 0)
        outcome.Events.insert(outcome.Events.end(), renewals.begin(), renewals.end());
    else
        outcome.Following = Summaries(uid);
    Log::Info("[Server] Player {0} signed in, with {1} events to catch up on", uid, missed->size());
    return outcome;
}

// A fresh mirror has its managers listening only once the login is answered: what the model does not hold follows.
std::vector<Turn::Delivery> GameServer::Summaries(int32_t uid) {
    Turn turn(_backend, *_serializer, uid);
    FollowUp::Run(turn, {.When = Moment::FreshStart});
    return turn.Commit();
}

// Gives nothing if the client's mirror cannot be brought up to date.
std::optional<std::vector<std::string>> GameServer::MissedEvents(int32_t uid, const TarsilLoginRequest& login) {
    AccountStore& store = _backend.Store;
    if (login.cm == 0) {
        store.StartAfresh(uid, OrEmpty(login.udid));
        return std::vector<std::string>();
    }
    return store.StartedOn(uid, OrEmpty(login.udid)) ? store.EventsAfter(uid, login.cm) : std::nullopt;
}

// The events of a repeated request have been replayed by the login before it.
GameServer::Outcome GameServer::ApplyOnce(int32_t uid, const IRequest& request) {
    AccountStore& store = _backend.Store;
    Database::Transaction transaction = store.Begin();
    TakeConfirmations(uid, request);
    const bool again = _backend.Options.AppliesRepeatsAgain;
    const std::optional<std::string> stored = again ? std::nullopt : store.FindAnswer(uid, request.requestId);
    const Outcome outcome = stored ? Outcome{*stored} : Apply(uid, request);
    if (again)
        store.ForgetAnswer(uid, request.requestId);
    if (!stored)
        store.KeepAnswer(uid, request.requestId, outcome.Answer);
    transaction.Commit();
    return outcome;
}

GameServer::Outcome GameServer::Apply(int32_t uid, const IRequest& request) {
    try {
        Require(_backend.Options.AllowsCheats || !IsCheat(request), "Cheats are off");
        Turn turn(_backend, *_serializer, uid);
        turn.Answers(request, true);
        const Ptr<RequestResponse> answer = request.NewResponse();
        Handlers::Apply(turn, request, *answer);
        FollowUp::Run(turn, {.When = Moment::Request});
        // A quest given now may end, with its game event's run, before anything else turns.
        if (const auto next = _nextPeriodTurn.find(uid); next != _nextPeriodTurn.end())
            next->second = std::min(next->second, FollowUp::Next(turn, Moment::Request));
        return {Serialize(request, *answer), turn.Commit()};
    } catch (const Refusal& refusal) {
        Log::Info("[Server] Refused {0} of player {1}: {2}", TypeName(typeid(request)), uid, refusal.what());
        if (dynamic_cast<const StepRefusal*>(&refusal))
            if (const Ptr<CoopResponseWithData> step = request.NewResponse().As<CoopResponseWithData>()) {
                step->response = {.message = std::string(refusal.what()), .status = false};
                return {Serialize(request, *step)};
            }
        return Failure(request, StatusCode::Error, refusal.what());
    } catch (const DatabaseError&) {
        throw; // Nothing can be stored, so nothing is answered.
    } catch (const std::exception& failure) {
        Log::Exception(failure, "the handler of " + TypeName(typeid(request)));
        return Failure(request, StatusCode::Error);
    }
}

void GameServer::RenewPeriods() {
    const DateTime now = _backend.Clock.Now();
    std::vector<int32_t> due;
    std::vector<int32_t> tournamentsDue;
    const auto isDue = [&](const std::map<int32_t, DateTime>& turns, int32_t uid) {
        const auto next = turns.find(uid);
        return uid != 0 && next != turns.end() && now >= next->second;
    };
    for (const Peer* peer : _peers) {
        if (isDue(_nextPeriodTurn, peer->Uid))
            due.push_back(peer->Uid);
        if (isDue(_nextTournamentTurn, peer->Uid))
            tournamentsDue.push_back(peer->Uid);
    }
    // A delivery may end a connection, so the peers are not looked at again.
    for (const int32_t uid : due) {
        Change(uid, [&](Turn& turn) {
            FollowUp::Run(turn, {.When = Moment::PeriodTurn});
            _nextPeriodTurn[uid] = FollowUp::Next(turn, Moment::PeriodTurn);
        });
    }
    for (const int32_t uid : tournamentsDue) {
        Change(uid, [&](Turn& turn) {
            Tournaments::Follow(turn, true);
            _nextTournamentTurn[uid] = Tournaments::NextTurn(turn);
        });
    }
    ExpireCoops(now);
}

// An invitation that runs out ends for both players with a rejection of its time.
void GameServer::ExpireCoops(DateTime now) {
    std::vector<CoopInvitation> expired;
    std::erase_if(_backend.Coops, [&](const auto& entry) {
        if (entry.second.Expire > now)
            return false;
        expired.push_back(entry.second);
        return true;
    });
    for (const CoopInvitation& invitation : expired) {
        CoopRejectedEventResponse rejected;
        rejected.Data = {.Cause = CoopRejectType::Timeout, .Id = invitation.Id};
        Change(invitation.Starter, [&](Turn& turn) {
            Coop::PushToBoth(turn, invitation, [&](Account& account) { account.Push(rejected); });
        });
    }
}

void GameServer::TakeConfirmations(int32_t uid, const IRequest& request) {
    _backend.Store.ForgetEventsUpTo(uid, request.cm);
    for (const uint32_t id : OrEmpty(request.confirmRequestId))
        _backend.Store.ForgetAnswer(uid, id);
}

void GameServer::Change(int32_t uid, const std::function<void(Turn&)>& change) {
    Turn turn(_backend, *_serializer, uid);
    change(turn);
    Deliver(turn.Commit());
}

void GameServer::Broadcast(EventResponse& event) {
    for (const Peer* peer : _peers) {
        if (_backend.Store.Exists(peer->Uid))
            Change(peer->Uid, [&](Turn& turn) { turn.Me().Push(event); });
    }
}

void GameServer::Kick(int32_t uid) {
    Dismiss(uid, KickedEventEventResponse());
}

GameServer::Outcome GameServer::Failure(const IRequest& request, StatusCode status, std::string_view reason) const {
    const Ptr<RequestResponse> answer = request.NewResponse();
    answer->Status = status;
    answer->Error = std::string(reason.empty() ? status.Message() : reason);
    return {Serialize(request, *answer)};
}

std::string GameServer::Serialize(const IRequest& request, const RequestResponse& answer) const {
    return std::string(AsText(_serializer->SerializeResponse(answer, request.request).Content()));
}

void GameServer::Deliver(const std::vector<Turn::Delivery>& events) {
    for (const auto& [uid, message] : events) {
        if (Peer* peer = PeerOf(uid))
            Send(*peer, message);
    }
}

void GameServer::Send(Peer& peer, std::string_view message, std::string_view action) {
    if (_keeper)
        _keeper->Sent(message, action);
    peer.Send(message);
}

// The farewell concerns one connection, so it takes no number of its own and is never replayed.
void GameServer::Dismiss(int32_t uid, EventResponse&& farewell) {
    Peer* peer = PeerOf(uid);
    if (!peer)
        return;
    farewell.Id = _backend.Store.LastEvent(uid);
    Send(*peer, AsText(_serializer->SerializeEvent(farewell).Content()));
    peer->Close();
}

Peer* GameServer::PeerOf(int32_t uid) const {
    const auto found = std::ranges::find(_peers, uid, &Peer::Uid);
    return uid == 0 || found == _peers.end() ? nullptr : *found;
}

} // namespace corvane
