/*
 * Packs the arguments of a mode query, reroll or reset into a request object. The constructors
 * pass the action and the callback to RequestBase and keep the rest as members, which Describe
 * lists by name. Requests without arguments have neither members nor a Describe. Eight of the
 * structs hold just a ResourceId called config, so what sets those apart is the action and the
 * response type, not the data.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/content/configs/config_links.h"

// The requests of the challenge, team-up, patrol, universal-event and tournament modes.

namespace corvane {

struct GetChallengeInfoRequest : RequestBase<GetChallengeInfoResponse> {
    // The callback is the sole parameter, and explicit stops a function from turning into this
    // request by itself.
    explicit GetChallengeInfoRequest(Reply callback = {})
        : RequestBase(RequestAction::GetChallengeInfoRequest, std::move(callback)) {}
};

struct RerollChallengeShipRequest : RequestBase<RerollChallengeShipResponse> {
    // It is 0 when left out, which cannot be told from a caller's choice of slot 0.
    int32_t slot;

    explicit RerollChallengeShipRequest(int32_t slot = {}, Reply callback = {})
        : RequestBase(RequestAction::RerollChallengeShipRequest, std::move(callback)), slot(slot) {}
    static void Describe(Fields<RerollChallengeShipRequest>& f);
};

struct RerollBonusShipsRequest : RequestBase<RerollBonusShipsResponse> {
    ResourceId config;
    // Inside the struct the name free means this flag and hides the C library's function.
    bool free;

    explicit RerollBonusShipsRequest(ResourceId config = {}, bool free = {}, Reply callback = {})
        : RequestBase(RequestAction::RerollBonusShipsRequest, std::move(callback)), config(config), free(free) {}
    static void Describe(Fields<RerollBonusShipsRequest>& f);
};

struct RerollPointBonusShipsRequest : RequestBase<RerollPointBonusShipsResponse> {
    ResourceId config;
    bool free;
    // This has 16 bits, where GetHelpersByConditionsRequest::point has 32, so the highest point is
    // 32767. An int32_t of 40000 passed here would be stored as 40000 - 65536 = -25536.
    int16_t point;

    // The flag comes before the point, and a number converts to bool without an error:
    // RerollPointBonusShipsRequest(config, 5) gives free true and point 0.
    explicit RerollPointBonusShipsRequest(ResourceId config = {}, bool free = {}, int16_t point = {},
                                          Reply callback = {})
        : RequestBase(RequestAction::RerollPointBonusShipsRequest, std::move(callback)),
          config(config),
          free(free),
          point(point) {}
    static void Describe(Fields<RerollPointBonusShipsRequest>& f);
};

struct GetTeamUpModePointsRequest : RequestBase<GetTeamUpModePointsResponse> {
    ResourceId resourceId;

    explicit GetTeamUpModePointsRequest(ResourceId resourceId = {}, Reply callback = {})
        : RequestBase(RequestAction::GetTeamUpModePointsRequest, std::move(callback)), resourceId(resourceId) {}
    static void Describe(Fields<GetTeamUpModePointsRequest>& f);
    // Passes the request as its own type and not as IRequest, so TextWithFlag can work from that
    // type. The three other DebugText methods below do the same.
    std::string DebugText() const { return TextWithFlag(*this); }
};

struct GetPatrolLeagueInfoRequest : RequestBase<GetPatrolLeagueInfoResponse> {
    ResourceId config;

    explicit GetPatrolLeagueInfoRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetPatrolLeagueInfoRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetPatrolLeagueInfoRequest>& f);
};

// The client never sends it.
struct GetHelpersByConditionsRequest : RequestBase<GetHelpersByConditionsResponse> {
    // A plain number here, where GetModeUsedShipsRequest takes the mode as a ConfigId<ModeConfig>.
    int32_t mode;
    int32_t complexity;
    int32_t point;
    // These are int32_t values, not PlayerId as in StartPveFriendsRequest, so the two lists have
    // different types.
    WireArray<int32_t> uids;

    // Three int32_t parameters stand in a row, so arguments in the wrong order still compile. The
    // enumerator is GetHelpersByConditions, without the Request ending that the struct has.
    explicit GetHelpersByConditionsRequest(int32_t mode = {}, int32_t complexity = {}, int32_t point = {},
                                           WireArray<int32_t> uids = {}, Reply callback = {})
        : RequestBase(RequestAction::GetHelpersByConditions, std::move(callback)),
          mode(mode),
          complexity(complexity),
          point(point),
          uids(std::move(uids)) {}
    static void Describe(Fields<GetHelpersByConditionsRequest>& f);
};

// The client never sends it.
struct GetModeUsedShipsRequest : RequestBase<GetModeUsedShipsResponse> {
    ResourceId config;

    // ConfigId<ModeConfig> shows at the call which kind of config is meant, while the member is a
    // plain ResourceId. The enumerator lacks the Request ending here too.
    explicit GetModeUsedShipsRequest(ConfigId<ModeConfig> config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetModeUsedShips, std::move(callback)), config(config) {}
    static void Describe(Fields<GetModeUsedShipsRequest>& f);
};

struct GetUniversalEventModeInfoRequest : RequestBase<GetUniversalEventModeInfoResponse> {
    ResourceId config;

    // A plain ResourceId does not show which kind of config it names, so it is up to the caller to
    // pass a fitting one. The other universal-event requests work the same way.
    explicit GetUniversalEventModeInfoRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetUniversalEventModeInfoRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetUniversalEventModeInfoRequest>& f);
};

// Holds the same data as GetUniversalEventModeInfoRequest; at the call, just the struct's name
// tells a reset from a query.
struct ResetUniversalEventModeRequest : RequestBase<ResetUniversalEventModeResponse> {
    ResourceId config;

    explicit ResetUniversalEventModeRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::ResetUniversalEventModeRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<ResetUniversalEventModeRequest>& f);
};

// The client never sends it.
struct GetUniversalEventModifiersRequest : RequestBase<GetUniversalEventModifiersResponse> {
    ResourceId config;

    explicit GetUniversalEventModifiersRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetUniversalEventModifiersRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetUniversalEventModifiersRequest>& f);
};

// The client never sends it.
struct ResetUniversalEventModifiersRequest : RequestBase<ResetUniversalEventModifiersResponse> {
    ResourceId config;

    explicit ResetUniversalEventModifiersRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::ResetUniversalEventModifiersRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<ResetUniversalEventModifiersRequest>& f);
};

// The client never sends it.
struct GetUniversalEventPointsRequest : RequestBase<GetUniversalEventPointsResponse> {
    ResourceId config;

    explicit GetUniversalEventPointsRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetUniversalEventPointsRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetUniversalEventPointsRequest>& f);
};

// The client never sends it.
struct ResetUniversalEventPointsRequest : RequestBase<ResetUniversalEventPointsResponse> {
    // Left out, it is a default ResourceId, and the request is built all the same.
    ResourceId config;

    explicit ResetUniversalEventPointsRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::ResetUniversalEventPointsRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<ResetUniversalEventPointsRequest>& f);
};

struct RerollTournamentShipsRequest : RequestBase<RerollTournamentShipsResponse> {
    bool freeOpen;

    // The flag comes first, so a caller with a callback has to state it even when it is false.
    explicit RerollTournamentShipsRequest(bool freeOpen = {}, Reply callback = {})
        : RequestBase(RequestAction::RerollTournamentShipsRequest, std::move(callback)), freeOpen(freeOpen) {}
    static void Describe(Fields<RerollTournamentShipsRequest>& f);
};

// With no field of its own it has nothing to describe, yet it needs its entry in the WireTypes
// table like the others.
struct RerollTournamentEnemiesRequest : RequestBase<RerollTournamentEnemiesResponse> {
    explicit RerollTournamentEnemiesRequest(Reply callback = {})
        : RequestBase(RequestAction::RerollTournamentEnemiesRequest, std::move(callback)) {}
};

struct GetTournamentBucketRequest : RequestBase<GetTournamentBucketResponse> {
    explicit GetTournamentBucketRequest(Reply callback = {})
        : RequestBase(RequestAction::GetTournamentBucketRequest, std::move(callback)) {}
    std::string DebugText() const { return TextWithFlag(*this); }
};

struct GetTournamentBattleLogRequest : RequestBase<GetTournamentBattleLogResponse> {
    explicit GetTournamentBattleLogRequest(Reply callback = {})
        : RequestBase(RequestAction::GetTournamentBattleLogRequest, std::move(callback)) {}
    std::string DebugText() const { return TextWithFlag(*this); }
};

struct GetTournamentEnemiesAttackRatingRequest : RequestBase<GetTournamentEnemiesAttackRatingResponse> {
    WireArray<PlayerId> enemies;

    // The list comes as a WireArray, not as a std::vector like the lists in the mission requests,
    // and is moved into the member.
    explicit GetTournamentEnemiesAttackRatingRequest(WireArray<PlayerId> enemies = {}, Reply callback = {})
        : RequestBase(RequestAction::GetTournamentEnemiesAttackRatingRequest, std::move(callback)),
          enemies(std::move(enemies)) {}
    // A reference into the request; copy the list if it has to outlive it.
    const WireArray<PlayerId>& Enemies() const { return enemies; }
    static void Describe(Fields<GetTournamentEnemiesAttackRatingRequest>& f);
    std::string DebugText() const { return TextWithFlag(*this); }
};

struct GetCarrierByTournamentMemberRequest : RequestBase<GetCarrierByTournamentMemberResponse> {
    // One player, where the attack-rating request above takes a list of them.
    PlayerId playerId;

    explicit GetCarrierByTournamentMemberRequest(PlayerId playerId = {}, Reply callback = {})
        : RequestBase(RequestAction::GetCarrierByTournamentMemberRequest, std::move(callback)), playerId(playerId) {}
    static void Describe(Fields<GetCarrierByTournamentMemberRequest>& f);
};

} // namespace corvane
