/*
 * Builds mission messages in layers. RequestBase takes the action and the callback, the templates
 * in the middle add the fields that several requests share, and the concrete structs fix the
 * response type and the action and add what is theirs. The shared part is either a mission, with
 * or without a flight to avenge, or a co-op number, with or without its starter. The templates
 * declare no Describe, so each concrete request has to describe the inherited fields in its own.
 */
#pragma once

#include "game/ground/connection/data/coop_path_identifier.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "game/ground/content/configs/config_links.h"

// The requests that start and continue a mission, and answer a co-op invitation.

namespace corvane {

// Names a mission by mode, point and complexity, together with the ship. A mission left out of a
// constructor call has point 0 and complexity 0.
struct MissionInfoReference {
    ResourceId config; // The mode.
    int32_t point = 0;
    int32_t complexity = 0; // The flag itself, not an index.
    ResourceId ship;

    static void Describe(Fields<MissionInfoReference>& f);
};

template <class TResponse>
struct StartMissionRequest : RequestBase<TResponse> {
    // DescribeBase finds this member by its name. If it is renamed here alone, it drops out of the
    // description without a compile error. The same goes for flightId, coop and starter below.
    MissionInfoReference missionInfoReference;

    // The base depends on TResponse, so Reply has to be reached through RequestBase<TResponse>.
    // The concrete structs below have a known base and can write plain Reply.
    StartMissionRequest(MissionInfoReference mission, RequestAction action, RequestBase<TResponse>::Reply callback)
        : RequestBase<TResponse>(action, std::move(callback)), missionInfoReference(mission) {}
};

template <class TResponse>
struct StartRevengeRequets : StartMissionRequest<TResponse> {
    int64_t flightId; // The fight that is avenged.

    // The callback is moved at each level up to RequestBase, so it is handed on and not copied.
    StartRevengeRequets(MissionInfoReference mission, int64_t flightId, RequestAction action,
                        RequestBase<TResponse>::Reply callback)
        : StartMissionRequest<TResponse>(mission, action, std::move(callback)), flightId(flightId) {}
};

template <class TResponse>
struct CoopOnlyRequest : RequestBase<TResponse> {
    uint64_t coop;

    // The accept, ready and reject requests pass just the Id of their CoopPathIdentifier, so its
    // StarterId does not become part of them.
    CoopOnlyRequest(uint64_t coop, RequestAction action, RequestBase<TResponse>::Reply callback)
        : RequestBase<TResponse>(action, std::move(callback)), coop(coop) {}
};

// A co-op request that also names who started the flight. No request of the catalogue takes this form yet.
template <class TResponse>
struct InviteeFriendsCoopRequest : CoopOnlyRequest<TResponse> {
    PlayerId starter;

    InviteeFriendsCoopRequest(CoopPathIdentifier coopPath, RequestAction action, RequestBase<TResponse>::Reply callback)
        : CoopOnlyRequest<TResponse>(coopPath.Id, action, std::move(callback)), starter(coopPath.StarterId) {}
    PlayerId StarterId() const { return starter; }
};

struct StartPveSoloRequest : StartMissionRequest<StartPveSoloResponse> {
    WireArray<ResourceId> powerUps;

    // The vector is moved into the WireArray member. Left out, it is an empty vector, so the
    // WireArray is made from an empty list and not default-constructed.
    explicit StartPveSoloRequest(MissionInfoReference missionInfoReference = {}, std::vector<ResourceId> powerUps = {},
                                 Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartPveSoloRequest, std::move(callback)),
          powerUps(std::move(powerUps)) {}
    static void Describe(Fields<StartPveSoloRequest>& f);
};

// This request and the two PvP ones below hold the same data, a mission. Solo or world, PvE or PvP
// is told by the struct chosen and not by a field, so the wrong struct would still compile.
struct StartPveWorldRequest : StartMissionRequest<StartPveWorldResponse> {
    explicit StartPveWorldRequest(MissionInfoReference missionInfoReference = {}, Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartPveWorldRequest, std::move(callback)) {}
    static void Describe(Fields<StartPveWorldRequest>& f);
};

struct StartPvpSoloRequest : StartMissionRequest<StartPvpSoloResponse> {
    explicit StartPvpSoloRequest(MissionInfoReference missionInfoReference = {}, Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartPvpSoloRequest, std::move(callback)) {}
    static void Describe(Fields<StartPvpSoloRequest>& f);
};

struct StartPvpWorldRequest : StartMissionRequest<StartPvpWorldResponse> {
    explicit StartPvpWorldRequest(MissionInfoReference missionInfoReference = {}, Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartPvpWorldRequest, std::move(callback)) {}
    static void Describe(Fields<StartPvpWorldRequest>& f);
};

// The client never sends it.
struct StartPveFriendsRequest : StartMissionRequest<StartPveFriendsResponse> {
    WireArray<PlayerId> uids;

    explicit StartPveFriendsRequest(MissionInfoReference missionInfoReference = {}, std::vector<PlayerId> uids = {},
                                    Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartPveFriendsRequest, std::move(callback)),
          uids(std::move(uids)) {}
    static void Describe(Fields<StartPveFriendsRequest>& f);
};

struct StartRevengeSoloRequest : StartRevengeRequets<StartRevengeSoloResponse> {
    // The response type stands in the base list and the action in this call. They have to be
    // changed together, because the action is an ordinary argument and a mismatch compiles.
    explicit StartRevengeSoloRequest(MissionInfoReference missionInfoReference = {}, int64_t flightId = {},
                                     Reply callback = {})
        : StartRevengeRequets(missionInfoReference, flightId, RequestAction::StartRevengeSoloRequest,
                              std::move(callback)) {}
    static void Describe(Fields<StartRevengeSoloRequest>& f);
};

struct StartRevengeCoopRequest : StartRevengeRequets<StartRevengeCoopResponse> {
    explicit StartRevengeCoopRequest(MissionInfoReference missionInfoReference = {}, int64_t flightId = {},
                                     Reply callback = {})
        : StartRevengeRequets(missionInfoReference, flightId, RequestAction::StartRevengeCoopRequest,
                              std::move(callback)) {}
    static void Describe(Fields<StartRevengeCoopRequest>& f);
};

struct StartTournamentBattleRequest : StartMissionRequest<StartTournamentBattleResponse> {
    PlayerId carrierOwner;
    WireArray<ResourceId> powerUps;

    // The carrier's owner sits between the mission and the power-ups, so a caller with power-ups
    // has to name an owner first, unlike in StartPveSoloRequest.
    explicit StartTournamentBattleRequest(MissionInfoReference missionInfoReference = {}, PlayerId carrierOwner = {},
                                          std::vector<ResourceId> powerUps = {}, Reply callback = {})
        : StartMissionRequest(missionInfoReference, RequestAction::StartTournamentBattleRequest, std::move(callback)),
          carrierOwner(carrierOwner),
          powerUps(std::move(powerUps)) {}
    static void Describe(Fields<StartTournamentBattleRequest>& f);
};

struct CompleteMissionRequest : RequestBase<CompleteMissionResponse> {
    MissionResultData result;

    // The result is taken by value and then moved, so a caller that passes std::move(result)
    // avoids copying the record.
    explicit CompleteMissionRequest(MissionResultData result = {}, Reply callback = {})
        : RequestBase(RequestAction::CompleteMissionRequest, std::move(callback)), result(std::move(result)) {}
    static void Describe(Fields<CompleteMissionRequest>& f);
};

// What a carrier raid has come to so far.
struct IntermediateMissionResultRequest : RequestBase<IntermediateMissionResultResponse> {
    // The same record type as in CompleteMissionRequest; the action tells a result so far from
    // that of a completed mission.
    MissionResultData result;

    explicit IntermediateMissionResultRequest(MissionResultData result = {}, Reply callback = {})
        : RequestBase(RequestAction::IntermediateMissionResultRequest, std::move(callback)),
          result(std::move(result)) {}
    static void Describe(Fields<IntermediateMissionResultRequest>& f);
};

struct ResurrectRequest : RequestBase<RequestResponse> {
    // A plain 64-bit number, where MissionInfoReference::ship is a ResourceId.
    int64_t ship;
    int32_t resurrectPayIdx;

    // SkipRequestError is inherited, and a member initialiser cannot set an inherited member. It
    // is set in the body, after RequestBase has been built, so this value replaces whatever the
    // base put there.
    explicit ResurrectRequest(int64_t ship = {}, int32_t resurrectPayIdx = {}, Reply callback = {})
        : RequestBase(RequestAction::ResurrectRequest, std::move(callback)),
          ship(ship),
          resurrectPayIdx(resurrectPayIdx) {
        // A refusal comes back to the battle, which then ends the resurrection.
        SkipRequestError = true;
    }
    static void Describe(Fields<ResurrectRequest>& f);
};

// Has the plain RequestResponse in common with ResurrectRequest, but leaves SkipRequestError as
// RequestBase sets it.
struct RemoteResurrectRequest : RequestBase<RequestResponse> {
    ResurrectState state;

    explicit RemoteResurrectRequest(ResurrectState state = {}, Reply callback = {})
        : RequestBase(RequestAction::RemoteResurrectRequest, std::move(callback)), state(state) {}
    static void Describe(Fields<RemoteResurrectRequest>& f);
};

struct CoopAcceptRequest : CoopOnlyRequest<CoopAcceptResponse> {
    explicit CoopAcceptRequest(CoopPathIdentifier coopPath = {}, Reply callback = {})
        : CoopOnlyRequest(coopPath.Id, RequestAction::CoopAcceptRequest, std::move(callback)) {}
    static void Describe(Fields<CoopAcceptRequest>& f);
};

struct CoopReadyRequest : CoopOnlyRequest<CoopReadyResponse> {
    ResourceId ship;
    // Made from an empty vector and not left to WireArray's default constructor. Keep that form,
    // as the two need not be the same value once written out.
    WireArray<ResourceId> shipMates;

    // The client never names ship mates.
    explicit CoopReadyRequest(CoopPathIdentifier coopPath = {}, ConfigId<ShipConfig> ship = {}, Reply callback = {})
        : CoopOnlyRequest(coopPath.Id, RequestAction::CoopReadyRequest, std::move(callback)),
          ship(ship),
          shipMates(std::vector<ResourceId>()) {}
    ResourceId ShipId() const { return ship; }
    const WireArray<ResourceId>& ShipMates() const { return shipMates; }
    static void Describe(Fields<CoopReadyRequest>& f);
};

struct CoopRejectRequest : CoopOnlyRequest<CoopRejectResponse> {
    int32_t cause;

    // Takes the whole path identifier, as the other answers do, but keeps just its Id. A cause
    // left out is 0.
    explicit CoopRejectRequest(CoopPathIdentifier coopPath = {}, int32_t cause = {}, Reply callback = {})
        : CoopOnlyRequest(coopPath.Id, RequestAction::CoopRejectRequest, std::move(callback)), cause(cause) {}
    static void Describe(Fields<CoopRejectRequest>& f);
};

} // namespace corvane
