// The start of a flight: the mode must be open to the player, the point must exist and the price be paid. The battle
// starts with the pushed "StartMission", never with the answer, which carries only the flight's id.

#include "game/foundation/utils/time_utils.h"
#include "game/missions/mission_complexity_helper.h"
#include "game/modes/mode_config.h"
#include "game/modes/mode_manager_config.h"
#include "game/server/requests/mission_requests.h"
#include "local_server/game/challenges.h"
#include "local_server/game/coop.h"
#include "local_server/game/grant.h"
#include "local_server/game/handlers.h"
#include "local_server/game/limits.h"
#include "local_server/game/matchmaking.h"
#include "local_server/game/prices.h"
#include "local_server/game/raids.h"

#include <algorithm>

namespace corvane {
namespace {

struct StartedPoint {
    Ptr<ModeConfig> Mode;
    Ptr<ModePointConfig> Point;
};

// Refuses a mode that the game does not list, that is off or not yet open to the player, a point that the mode does
// not have and a complexity that names none. The point's locks are the client's to show: they are not judged here.
StartedPoint Checked(Turn& turn, const MissionInfoReference& mission) {
    const ConfigId<ModeConfig> id(mission.config.Id);
    const auto& listed = OrEmpty(ModeManagerConfig::Instance()->Modes);
    const bool known = std::ranges::any_of(listed, [&](const ModeConfigLinkSafe& link) { return link.Id() == id; });
    const Ptr<ModeConfig> mode = known ? id.Load() : nullptr;
    Require(mode != nullptr, "There is no such mode");
    Require(mode->Enabled && turn.Me().Player().CoreLevel >= mode->UnlockCoreLevel &&
                Grant::Holds(turn, mode->Condition.Get()),
            "The mode is not available");
    const Ptr<ModePointConfig> point = mode->GetPoint(mission.point);
    Require(point != nullptr, "There is no such point");
    Require(mission.complexity != 0 && MissionComplexityHelper::IntToComplexity(mission.complexity) ==
                                           static_cast<MissionComplexity>(mission.complexity),
            "There is no such complexity");
    return {mode, point};
}

// The point's own price, else the mode's; a price that names nothing costs nothing.
void PayFor(Turn& turn, const StartedPoint& started) {
    const Ptr<ShopItemConfigPrice>& own = started.Point->Price;
    const Ptr<ShopItemConfigPrice>& price = own && own->HasPrice() ? own : started.Mode->Price;
    if (!price || !price->HasPrice())
        return;
    Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
}

// A solo flight: the player starts it and no one assists. The modifiers that the client adds itself, the mode's and
// the point's, are not sent again.
void StartPveSolo(Turn& turn, const StartPveSoloRequest& request, StartPveSoloResponse& answer) {
    const MissionInfoReference& mission = request.missionInfoReference;
    const StartedPoint started = Checked(turn, mission);
    Challenges::Start(turn, mission);
    PayFor(turn, started);
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    StartMissionEventResponse event;
    event.Data = {.Assistant = PlayerId::Invalid,
                  .Complexity = mission.complexity,
                  .ComplexityModifiers = std::vector<ResourceId>(),
                  .Flight = flight,
                  .Mode = mission.config,
                  .Point = mission.point,
                  .Starter = PlayerId(turn.Me().Uid())};
    turn.Me().Push(event);
    Limits::ResetGameplay(turn);
    answer.Response = {.Coop = flight};
}

// A flight with a partner: it starts only once the partner has joined and both are ready, which is when both pay for
// it (coop_handlers.cpp). The answer carries the flight, which is also the invitation.
void StartPveWorld(Turn& turn, const StartPveWorldRequest& request, StartPveWorldResponse& answer) {
    const MissionInfoReference& mission = request.missionInfoReference;
    Checked(turn, mission);
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    Coop::Invite(turn, {.Id = flight,
                        .Mode = mission.config.Id,
                        .Point = mission.point,
                        .Complexity = mission.complexity,
                        .Starter = turn.Me().Uid(),
                        .Expire = turn.Now + TimeSpan::FromSeconds(Coop::InviteSeconds)});
    answer.Response = {.Coop = flight};
}

// The invited player joins. What the client would turn down is refused here too: an invitation that is not there or
// has run out, one that somebody else has joined, and a mode or a point that is not open to the player. The price and
// a challenge flight are taken at the start, for both (coop_handlers.cpp).
void CoopAccept(Turn& turn, const CoopAcceptRequest& request, CoopAcceptResponse& answer) {
    const auto refuse = [&](const char* why) { answer.response = {.message = std::string(why), .status = false}; };
    CoopInvitation* invitation = Coop::Find(turn, request.coop);
    const int32_t me = turn.Me().Uid();
    if (!invitation)
        return refuse("There is no such invitation");
    if (invitation->Expire <= turn.Now)
        return refuse("The invitation has run out");
    if (invitation->Starter == me)
        return refuse("The starter cannot assist itself");
    if (invitation->Assistant != 0 || invitation->Invitee != me)
        return refuse("The invitation is for somebody else");
    const MissionInfoReference mission{
        .config = ResourceId(invitation->Mode), .point = invitation->Point, .complexity = invitation->Complexity};
    Checked(turn, mission);
    invitation->Assistant = me;
    invitation->Invitee = 0;
    CoopConfirmEventResponse event;
    event.Data = Coop::Record(turn, *invitation);
    Coop::PushToBoth(turn, *invitation, [&](Account& account) { account.Push(event); });
    answer.response = {.status = true};
}

// A solo flight against a carrier: the battle's push names the carrier and its owner.
uint64_t FlyAgainst(Turn& turn, const MissionInfoReference& mission, const StartedPoint& started,
                    const FindCarrierData& target) {
    PayFor(turn, started);
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    StartMissionEventResponse event;
    event.Data = {.Assistant = PlayerId::Invalid,
                  .Complexity = mission.complexity,
                  .ComplexityModifiers = std::vector<ResourceId>(),
                  .Flight = flight,
                  .Mode = mission.config,
                  .Point = mission.point,
                  .StartMissionCarrierData =
                      StartMissionEventResponse::StartMissionCarrierData{.CarrierDescriptor = target.CarrierDescriptor,
                                                                         .CarrierOwner = target.CarrierOwner},
                  .Starter = PlayerId(turn.Me().Uid())};
    turn.Me().Push(event);
    Limits::ResetGameplay(turn);
    return flight;
}

// A raid flies against the carrier that the player's last search found, once.
void StartPvpSolo(Turn& turn, const StartPvpSoloRequest& request, StartPvpSoloResponse& answer) {
    const StartedPoint started = Checked(turn, request.missionInfoReference);
    answer.Response = {.Coop = FlyAgainst(turn, request.missionInfoReference, started, Matchmaking::TakeOffer(turn))};
}

// A revenge flies against the raider of a logged raid on the player, while its window is open.
void StartRevengeSolo(Turn& turn, const StartRevengeSoloRequest& request, StartRevengeSoloResponse& answer) {
    const StartedPoint started = Checked(turn, request.missionInfoReference);
    const FindCarrierData raider = Raids::RaiderOf(turn, request.flightId);
    Require(TimeUtils::ToUnixTime(turn.Now) < raider.ExpireTime, "The revenge is over");
    answer.Response = {.Coop = FlyAgainst(turn, request.missionInfoReference, started, raider)};
}

// Raids and revenges together are refused after the same checks, so that a bad mode or point is still reported as
// such.
template <class Request, class Answer>
void StartTogether(Turn& turn, const Request& request, Answer&) {
    Checked(turn, request.missionInfoReference);
    Require(false, "The server flies no raids together");
}

const Handlers handlers(StartPveSolo, StartPveWorld, CoopAccept, StartPvpSolo,
                        StartTogether<StartPvpWorldRequest, StartPvpWorldResponse>, StartRevengeSolo,
                        StartTogether<StartRevengeCoopRequest, StartRevengeCoopResponse>);

} // namespace
} // namespace corvane
