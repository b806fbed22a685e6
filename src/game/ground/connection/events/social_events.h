#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/responses/social_responses.h"

// The events about co-op, the start of a mission, friends and mail.

namespace corvane {

enum class CoopRejectType : int32_t { Reject, Staffed, Decline, Empty, Timeout };
CORVANE_ENUM(CoopRejectType, Reject, Staffed, Decline, Empty, Timeout)

enum class ResurrectState : int32_t { Dead, Requested, Answered, Declined, Accepted, Resurrect };
CORVANE_ENUM(ResurrectState, Dead, Requested, Answered, Declined, Accepted, Resurrect)

struct CoopInviteEventResponse : EventResponse {
    std::optional<ServerData::Coop> Data;

    static void Describe(Fields<CoopInviteEventResponse>& f);
};

struct CoopConfirmEventResponse : EventResponse {
    std::optional<ServerData::Coop> Data;

    static void Describe(Fields<CoopConfirmEventResponse>& f);
};

struct CoopChangedEventResponse : EventResponse {
    std::optional<ServerData::Coop> Data;

    static void Describe(Fields<CoopChangedEventResponse>& f);
};

struct CoopRejectedEventResponse : EventResponse {
    struct CoopRejectData {
        CoopRejectType Cause = {};
        uint64_t Id = 0;

        static void Describe(Fields<CoopRejectData>& f);
    };

    std::optional<CoopRejectData> Data;

    static void Describe(Fields<CoopRejectedEventResponse>& f);
};

// The starter leads the battle, and the room is that of the relay.
struct StartMissionEventResponse : EventResponse {
    struct StartMissionCarrierData {
        std::optional<corvane::CarrierDescriptor> CarrierDescriptor;
        PlayerId CarrierOwner;

        static void Describe(Fields<StartMissionCarrierData>& f);
    };

    struct StartMissionData {
        bool ActiveAttackBooster = false;
        PlayerId Assistant;
        bool BonusShip = false;
        int32_t Complexity = 0;
        WireArray<ResourceId> ComplexityModifiers;
        uint64_t Flight = 0;
        ResourceId Mode;
        int32_t Point = 0;
        WireText Room;
        std::optional<StartMissionEventResponse::StartMissionCarrierData> StartMissionCarrierData;
        PlayerId Starter;

        static void Describe(Fields<StartMissionData>& f);
    };

    std::optional<StartMissionData> Data;

    static void Describe(Fields<StartMissionEventResponse>& f);
};

class GameplayCompleteHolder;

// Never on the wire: the client raises it once the server has taken a finished mission, so that whoever waits for the
// end of a mission hears of it the way it hears of a pushed event.
struct LocalCompleteMissionEventResponse : EventResponse {
    Ptr<GameplayCompleteHolder> Complete; // Neither form carries it.

    static void Describe(Fields<LocalCompleteMissionEventResponse>& f);
    std::string DebugText() const { return "(LocalCompleteMissionEventResponse)"; }
};

// The partner's step in a resurrection.
struct RemoteResurrectEventResponse : EventResponse {
    ResurrectState State = {};

    static void Describe(Fields<RemoteResurrectEventResponse>& f);
};

struct FriendChangedEventResponse : EventResponse {
    std::optional<GetFriendsResponse::Data> Data;

    static void Describe(Fields<FriendChangedEventResponse>& f);
};

struct NewMailEventResponse : EventResponse {
    WireArray<ServerData::Mail> Data;

    static void Describe(Fields<NewMailEventResponse>& f);
};

// The client should ask the server to check for distributed mail.
struct NewMailDistributionEventResponse : EventResponse {};

} // namespace corvane
