// The start of a flight: the mode must be open to the player, the point must exist and the price be paid. The battle
// starts with the pushed "StartMission", never with the answer, which carries only the flight's id.

#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "local_server/carrier/carrier.h"
#include "local_server/carrier/matchmaking.h"
#include "local_server/carrier/raids.h"
#include "local_server/coop/coop.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/patrol/patrol.h"
#include "local_server/modes/start_prices.h"
#include "local_server/modes/team_up.h"

#include <algorithm>

namespace corvane {
namespace {

struct StartedPoint {
    Ptr<ModeConfig> Mode;
    Ptr<ModePointConfig> Point;
};

// Refuses a mode that the game does not list, that is off or not yet open to the player, a point that the mode does
// not have, a complexity that names none and a ship that the player does not hold. The point's locks are the client's
// to show and are not judged here, but for the team-up's: its tiers pay rewards of their own, and open only to a
// player who has cleared their story point at Hard. A partner who joins is judged as a partner.
StartedPoint Checked(Turn& turn, const MissionInfoReference& mission, bool joining = false) {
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
    if (mode->GameplayType == ModeGameplayType::TeamUp)
        TeamUp::RequireOpen(turn, mission, joining);
    StartPrices::RequireOwnShip(turn, mission);
    return {mode, point};
}

void PayFor(Turn& turn, const StartedPoint& started) {
    StartPrices::PayFor(turn, *started.Mode, *started.Point);
}

// A solo flight: the player starts it and no one assists. The power-ups bought with it are paid at their real prices
// and their modifiers go with the start; those that the client adds itself, the mode's and the point's, are not sent
// again.
void StartPveSolo(Turn& turn, const StartPveSoloRequest& request, StartPveSoloResponse& answer) {
    const MissionInfoReference& mission = request.missionInfoReference;
    const StartedPoint started = Checked(turn, mission);
    Challenges::Start(turn, mission);
    PayFor(turn, started);
    std::vector<ResourceId> modifiers = StartPrices::BuyPowerUps(turn, OrEmpty(request.powerUps));
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    const Ptr<PatrolModeConfig> patrol = Patrol::Mode(mission.config);
    StartMissionEventResponse event;
    event.Data = {.Assistant = PlayerId::Invalid,
                  .BonusShip = patrol && Patrol::FliesBonusShip(turn, *patrol, mission.point, mission.ship),
                  .Complexity = mission.complexity,
                  .ComplexityModifiers = std::move(modifiers),
                  .Flight = flight,
                  .Mode = mission.config,
                  .Point = mission.point,
                  .Starter = PlayerId(turn.Me().Uid())};
    turn.Me().Push(event);
    Limits::ResetGameplay(turn);
    answer.Response = {.Coop = flight};
}

// A flight with a partner: it starts only once the partner has joined and both are ready (coop_handlers.cpp). A raid's
// or a revenge's invitation carries the carrier that both will fly against, and a revenge's the logged raid. The
// flight is also the invitation, which the answer carries.
uint64_t InviteFor(Turn& turn, const MissionInfoReference& mission,
                   std::optional<FindCarrierData> target = std::nullopt, int64_t revengeOf = 0) {
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    Coop::Invite(turn, {.Id = flight,
                        .Mode = mission.config.Id,
                        .Point = mission.point,
                        .Complexity = mission.complexity,
                        .Starter = turn.Me().Uid(),
                        .Expire = turn.Now + TimeSpan::FromSeconds(Coop::InviteSeconds),
                        .Carrier = std::move(target),
                        .RevengeOf = revengeOf});
    return flight;
}

// Both pay for the flight once both are ready.
void StartPveWorld(Turn& turn, const StartPveWorldRequest& request, StartPveWorldResponse& answer) {
    Checked(turn, request.missionInfoReference);
    answer.Response = {.Coop = InviteFor(turn, request.missionInfoReference)};
}

// The invited player joins. What the client would turn down is refused here too: an invitation that is not there or
// has run out, one that somebody else has joined, and a mode or a point that is not open to the player. Each refusal
// is a false status with its reason, which the client shows as a call that nobody waits on any more, where an error
// would ask the player to restart. The price and a challenge flight are taken at the start, for both
// (coop_handlers.cpp).
void CoopAccept(Turn& turn, const CoopAcceptRequest& request, CoopAcceptResponse& answer) {
    const auto refuse = [&](std::string why) { answer.response = {.message = std::move(why), .status = false}; };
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
    try {
        Checked(turn, mission, true);
    } catch (const Refusal& refusal) {
        // The check changes nothing, so the turn has nothing to undo.
        return refuse(refusal.what());
    }
    invitation->Assistant = me;
    invitation->Invitee = 0;
    CoopConfirmEventResponse event;
    event.Data = Coop::Record(turn, *invitation);
    Coop::PushToBoth(turn, *invitation, [&](Account& account) { account.Push(event); });
    answer.response = {.status = true};
}

// A solo flight against a carrier: the battle's push names the carrier and its owner.
// A practice flight is no raid: its result pays and logs nothing for platforms.
uint64_t FlyAgainst(Turn& turn, const MissionInfoReference& mission, const StartedPoint& started,
                    const FindCarrierData& target, int64_t revengeOf = 0, bool practice = false) {
    PayFor(turn, started);
    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    // The result pays and logs the raid against this carrier's owner, once.
    if (!practice)
        turn.Store().SetRaidFlight(turn.Me().Uid(), Raids::FlightAgainst(flight, target, revengeOf));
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
    const FindCarrierData raider = Raids::RevengeTarget(turn, request.flightId);
    answer.Response = {.Coop = FlyAgainst(turn, request.missionInfoReference, started, raider, request.flightId)};
    Raids::RevengeFlown(turn, request.flightId);
}

// A practice attack flies the game's self-attack mode against the player's own carrier as the stages sent lay it
// out: each stage one of the player's platforms with the turrets sent for it, or nothing.
void SelfAttack(Turn& turn, const SelfAttackRequest& request, SelfAttackResponse& answer) {
    const ModeConfigLink& practice = MechanicConfig::Instance()->SelfAttackModeConfig;
    Require(practice.Id().Valid(), "The game has no practice attack");
    const MissionInfoReference mission{.config = ResourceId(practice.Id().Id), .point = 1, .complexity = 1};
    const StartedPoint started = Checked(turn, mission);
    const std::vector<std::optional<CarrierStageData>>& stages = OrEmpty(request.stages);
    const int32_t stageCount = CarrierMechanicsConfig::Instance()->MaxStageCount;
    Require(stages.size() <= static_cast<size_t>(std::max(stageCount, 0)), "The carrier has fewer stages");
    ServerData& model = turn.Me().Model();
    CarrierDescriptor carrier;
    carrier.CoreLevel = turn.Me().Player().CoreLevel;
    carrier.Platforms.emplace();
    carrier.Technologies.emplace();
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        if (!stages[stage] || !stages[stage]->platformId.Valid())
            continue;
        const server_data::PlatformItem& platform = Carrier::Owned(model, stages[stage]->platformId);
        Require(std::ranges::count_if(stages,
                                      [&](const std::optional<CarrierStageData>& other) {
                                          return other && other->platformId == platform.persistentId;
                                      }) == 1,
                "A platform stands on two stages");
        const std::vector<ResourceId>& turrets = OrEmpty(stages[stage]->turrets);
        for (const ResourceId& turret : turrets)
            Require(!turret.Valid() || ConfigId<TurretConfig>(turret.Id).Load() != nullptr, "There is no such turret");
        carrier.Platforms->push_back({.Geometry = platform.geometryId,
                                      .Stats = platform.statId,
                                      .Turrets = turrets,
                                      .Index = static_cast<int16_t>(stage),
                                      .Level = platform.level,
                                      .EnergyLevel = platform.energyLevel});
    }
    FindCarrierData own;
    own.CarrierDescriptor = std::move(carrier);
    own.CarrierOwner = PlayerId(turn.Me().Uid());
    answer.Response = {.Coop = FlyAgainst(turn, mission, started, own, 0, true)};
}

// A raid or a revenge with a partner gathers as any co-op flight does, against the carrier that the starter's last
// search found, or the raider of the logged raid. The price is taken at the start, for both.
void StartPvpWorld(Turn& turn, const StartPvpWorldRequest& request, StartPvpWorldResponse& answer) {
    Checked(turn, request.missionInfoReference);
    answer.Response = {.Coop = InviteFor(turn, request.missionInfoReference, Matchmaking::TakeOffer(turn))};
}

void StartRevengeCoop(Turn& turn, const StartRevengeCoopRequest& request, StartRevengeCoopResponse& answer) {
    Checked(turn, request.missionInfoReference);
    // Only an invitation yet: the revenge is taken when the flight's result comes.
    const FindCarrierData raider = Raids::RevengeTarget(turn, request.flightId);
    answer.Response = {.Coop = InviteFor(turn, request.missionInfoReference, raider, request.flightId)};
}

const Handlers handlers(StartPveSolo, StartPveWorld, CoopAccept, StartPvpSolo, StartPvpWorld, StartRevengeSolo,
                        StartRevengeCoop, SelfAttack);

} // namespace
} // namespace corvane
