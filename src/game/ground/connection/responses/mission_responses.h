/*
 * Declares the answers to starting, finishing and continuing missions and to co-op steps. Two
 * small base answers carry the shared payloads, and empty derived structs give each request its
 * own answer type without repeating fields. Payload records are optional, so callers test for
 * presence before reading them.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"

// The answers about missions and co-op invitations.

namespace corvane {

// The start is accepted. The battle itself begins with the pushed StartMissionEventResponse.
struct StartMissionResponse : RequestResponse {
    struct ResponseData {
        // Stays 0 until a value is read, so inside a present record 0 can also mean that nothing
        // was filled in.
        uint64_t Coop = 0;

        static void Describe(Fields<ResponseData>& f);
    };

    std::optional<ResponseData> Response;

    static void Describe(Fields<StartMissionResponse>& f);
};

// The derived starts add no members; the separate types exist so that each can be registered under
// its own number.
struct StartPveSoloResponse : StartMissionResponse {};
struct StartPveWorldResponse : StartMissionResponse {};
struct StartPvpSoloResponse : StartMissionResponse {};
struct StartPvpWorldResponse : StartMissionResponse {};
struct StartPveFriendsResponse : StartMissionResponse {};
struct StartRevengeSoloResponse : StartMissionResponse {};
struct StartRevengeCoopResponse : StartMissionResponse {};
struct StartRevengeResponse : StartMissionResponse {};
struct StartTournamentBattleResponse : StartMissionResponse {};

// Not derived from StartMissionResponse despite the matching payload, so code that takes a
// StartMissionResponse does not accept it.
struct SelfAttackResponse : RequestResponse {
    struct ResponseData {
        uint64_t Coop = 0;

        static void Describe(Fields<ResponseData>& f);
    };

    std::optional<ResponseData> Response;

    static void Describe(Fields<SelfAttackResponse>& f);
};

struct CompleteMissionResponse : RequestResponse {
    struct Data {
        WireArray<Ptr<RewardResponse>> Results;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    static void Describe(Fields<CompleteMissionResponse>& f);
};

// The flag inside says whether the step was carried out, whatever the answer's own status.
struct CoopResponseWithData : RequestResponse {
    struct Data {
        WireText message;
        // Defaults to false, so a record without this value counts as a step not carried out.
        bool status = false;

        static void Describe(Fields<Data>& f);
    };

    // There are three outcomes to tell apart: no record, a record with status false, and a record
    // with status true.
    std::optional<Data> response;

    static void Describe(Fields<CoopResponseWithData>& f);
};

// All three inherit the payload, so one handler taking a CoopResponseWithData reference can serve
// them.
struct CoopAcceptResponse : CoopResponseWithData {};
struct CoopReadyResponse : CoopResponseWithData {};
struct CoopRejectResponse : CoopResponseWithData {};

// These carry only their status.
struct IntermediateMissionResultResponse : RequestResponse {};
struct ResurrectResponse : RequestResponse {};
struct StageUnlockResponse : RequestResponse {};
struct ActivateSyncGameEventResponse : RequestResponse {};

} // namespace corvane
