// A co-op flight after its invitation has been accepted: each side reports that it is ready, and the second report
// starts the battle for both; either side may turn the invitation down, which ends it for both.

#include "game/ground/connection/requests/mission_requests.h"
#include "game/model/modes/mode_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/coop/coop.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"

#include <unistd.h>

#include <tuple>

namespace corvane {
namespace {

void Refuse(CoopResponseWithData& answer, const char* why) {
    answer.response = {.message = std::string(why), .status = false};
}

// A name that no room has had, so that a relay room of an earlier flight is never entered again.
std::string NewRoomName(Turn& turn, uint64_t flight) {
    for (;;) {
        Bytes random(8);
        if (getentropy(random.data(), random.size()) != 0)
            throw StateError("The system has no randomness for a room name");
        std::string name = Args("coop-{0}-{1}", flight, ToHex(random));
        if (!turn.CoopRooms().contains(name))
            return name;
    }
}

// Both hear one start, with the starter as master, and the room of the relay that admits the two of them.
void StartTogether(Turn& turn, const CoopInvitation& invitation) {
    const std::string room = NewRoomName(turn, invitation.Id);
    turn.CoopRooms()[room] = {
        .Flight = invitation.Id, .Starter = invitation.Starter, .Assistant = invitation.Assistant};
    StartMissionEventResponse event;
    event.Data = {.Assistant = PlayerId(invitation.Assistant),
                  .Complexity = invitation.Complexity,
                  .ComplexityModifiers = std::vector<ResourceId>(),
                  .Flight = invitation.Id,
                  .Mode = ResourceId(invitation.Mode),
                  .Point = invitation.Point,
                  .Room = room,
                  .Starter = PlayerId(invitation.Starter)};
    // A raid together: both fly against the same carrier, and the starter's result pays and logs it, once.
    if (invitation.Carrier) {
        event.Data->StartMissionCarrierData = StartMissionEventResponse::StartMissionCarrierData{
            .CarrierDescriptor = invitation.Carrier->CarrierDescriptor,
            .CarrierOwner = invitation.Carrier->CarrierOwner};
        turn.Store().SetRaidFlight(invitation.Starter,
                                   Raids::FlightAgainst(invitation.Id, *invitation.Carrier, invitation.RevengeOf));
    }
    Coop::PushToBoth(turn, invitation, [&](Account& account) { account.Push(event); });
    turn.Coops().erase(invitation.Id);
}

void CoopReady(Turn& turn, const CoopReadyRequest& request, CoopReadyResponse& answer) {
    CoopInvitation* invitation = Coop::Find(turn, request.coop);
    const int32_t me = turn.Me().Uid();
    if (!invitation || (invitation->Starter != me && invitation->Assistant != me))
        return Refuse(answer, "There is no such invitation");
    if (invitation->Assistant == 0)
        return Refuse(answer, "Nobody has joined yet");
    if (invitation->Expire <= turn.Now)
        return Refuse(answer, "The invitation has run out");
    bool& ready = invitation->Starter == me ? invitation->StarterReady : invitation->AssistantReady;
    uint32_t& ship = invitation->Starter == me ? invitation->StarterShip : invitation->AssistantShip;
    const std::pair before(ready, ship);
    ready = true;
    ship = request.ship.Id;
    answer.response = {.status = true};
    if (invitation->StarterReady && invitation->AssistantReady) {
        // A start that either side cannot pay, or whose challenge has no flight left, is this readiness's own answer:
        // the turn undoes what the start took, and the readiness, which the invitation keeps apart from the turn, is
        // not kept either.
        try {
            Coop::StartBoth(turn, *invitation);
        } catch (const Refusal& refusal) {
            std::tie(ready, ship) = before;
            throw StepRefusal(refusal.what());
        }
        turn.CoopBattles()[invitation->Starter] = {invitation->Id, invitation->Mode, invitation->Assistant};
        turn.CoopBattles()[invitation->Assistant] = {invitation->Id, invitation->Mode, invitation->Starter};
        // The partner reports the end of the same flight, and is paid for it once, as the starter is.
        turn.Store().JoinFlight(
            invitation->Assistant, invitation->Id,
            {.Mode = invitation->Mode, .Point = invitation->Point, .Complexity = invitation->Complexity});
        return StartTogether(turn, *invitation);
    }
    CoopChangedEventResponse changed;
    changed.Data = Coop::Record(turn, *invitation);
    Coop::PushToBoth(turn, *invitation, [&](Account& account) { account.Push(changed); });
}

// The starter's rejection is a plain one for the partner; the partner's is a decline for the starter.
void CoopReject(Turn& turn, const CoopRejectRequest& request, CoopRejectResponse& answer) {
    CoopInvitation* invitation = Coop::Find(turn, request.coop);
    const int32_t me = turn.Me().Uid();
    if (!invitation || (invitation->Starter != me && invitation->Assistant != me && invitation->Invitee != me))
        return Refuse(answer, "There is no such invitation");
    CoopRejectedEventResponse rejected;
    rejected.Data = {.Cause = invitation->Starter == me ? CoopRejectType::Reject : CoopRejectType::Decline,
                     .Id = invitation->Id};
    const CoopInvitation ended = *invitation;
    turn.Coops().erase(ended.Id);
    Coop::PushToBoth(turn, ended, [&](Account& account) {
        if (account.Uid() != me)
            account.Push(rejected);
    });
    answer.response = {.status = true};
}

// A step of a revival between the two players of a co-op battle goes to the partner. An acceptance is the dead
// player's: it counts against the mode's limit and brings that player back. Outside a co-op battle there is nobody to
// tell, and the answer is still "ok", as the client sends these steps without waiting.
void RemoteResurrect(Turn& turn, const RemoteResurrectRequest& request, RequestResponse&) {
    const auto found = turn.CoopBattles().find(turn.Me().Uid());
    if (found == turn.CoopBattles().end() || request.state == ResurrectState::Resurrect)
        return;
    const CoopBattle battle = found->second;
    RemoteResurrectEventResponse step;
    step.State = request.state;
    turn.AccountOf(battle.Partner).Push(step);
    if (request.state != ResurrectState::Accepted)
        return;
    if (const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(battle.Mode).Load()) {
        const Ptr<LimitConfig> limit = mode->RemoteResurrectPlayerLimitConfig.Load();
        if (limit && limit->Enabled)
            Limits::Raise(turn, limit->ToResourceId(), 1);
    }
    RemoteResurrectEventResponse revive;
    revive.State = ResurrectState::Resurrect;
    turn.Me().Push(revive);
}

const Handlers handlers(CoopReady, CoopReject, RemoteResurrect);

} // namespace
} // namespace corvane
