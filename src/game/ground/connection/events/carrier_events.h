/*
 * Declares what the server reports about the carrier's platforms, turrets and shield, about raids
 * and about tournaments. Each event derives from EventResponse and adds plain data without
 * behaviour. A payload is held as an optional struct, a pointer, an array or single values, and
 * this choice determines how a reader notices that it is absent: an empty optional, a null, an
 * empty array or a default value.
 */
#pragma once

#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/data/wreckage.h"

// The events about the carrier, raids and tournaments.

namespace corvane {

// Carries all that is needed to set up a platform that the client does not have yet. Its fields
// match those of PlatformRewardResponse.
struct PlatformCreateEventResponse : EventResponse {
    struct PlatformCreateData {
        int16_t EnergyLevel = 0;
        ResourceId GeometryId;
        int16_t Level = 0;
        PlatformId PersistentId;
        ResourceId StatsId;
        WireArray<ResourceId> Turrets;

        static void Describe(Fields<PlatformCreateData>& f);
    };

    std::optional<PlatformCreateData> Data;

    static void Describe(Fields<PlatformCreateEventResponse>& f);
};

struct PlatformRemoveEventResponse : EventResponse {
    struct PlatformRemoveData {
        PlatformId PlatformID;

        static void Describe(Fields<PlatformRemoveData>& f);
    };

    std::optional<PlatformRemoveData> Data;

    static void Describe(Fields<PlatformRemoveEventResponse>& f);
};

// Changes to a platform that exists already, found by its PersistentId. Level, geometry and stats
// are not included, so a reader must keep the ones it has.
struct PlatformUpdateData {
    int16_t EnergyLevel = 0;
    PlatformId PersistentId;
    WireArray<ResourceId> Turrets;

    static void Describe(Fields<PlatformUpdateData>& f);
};

struct PlatformUpdateEventResponse : EventResponse {
    WireArray<PlatformUpdateData> Platforms;

    static void Describe(Fields<PlatformUpdateEventResponse>& f);
};

struct CarrierShieldChangedEventResponse : EventResponse {
    DateTime FinishTime;

    static void Describe(Fields<CarrierShieldChangedEventResponse>& f);
};

// Unlike PlatformUpdateEventResponse, this one brings platforms as the same full records that the
// login state uses.
struct CarrierUpdateEventResponse : EventResponse {
    WireArray<ServerData::PlatformItem> Platforms;

    static void Describe(Fields<CarrierUpdateEventResponse>& f);
};

struct TurretAddedEventResponse : EventResponse {
    struct TurretAddedData {
        ResourceId Config;

        static void Describe(Fields<TurretAddedData>& f);
    };

    std::optional<TurretAddedData> Data;

    static void Describe(Fields<TurretAddedEventResponse>& f);
};

struct WreckageEventResponse : EventResponse {
    WireArray<Wreckage> Wreckages;

    static void Describe(Fields<WreckageEventResponse>& f);
};

// A raid that the player finished on another carrier.
struct AttackLogEventResponse : EventResponse {
    Ptr<PVPLogAttack> Data;

    static void Describe(Fields<AttackLogEventResponse>& f);
};

// A raid on the player's carrier.
struct RobberyEventResponse : EventResponse {
    Ptr<PVPDefenceLogMission> PvpLogDefence;

    static void Describe(Fields<RobberyEventResponse>& f);
};

struct RobberyRevengedEventResponse : EventResponse {
    struct RobberyRevengedData {
        int64_t FlightId = 0;
        // Optional, so that a missing result is not mistaken for the enum's zero value. The type
        // is qualified because the member bears the same name and would otherwise hide it inside
        // the struct.
        std::optional<corvane::RevengeResult> RevengeResult;

        static void Describe(Fields<RobberyRevengedData>& f);
    };

    std::optional<RobberyRevengedData> Data;

    static void Describe(Fields<RobberyRevengedEventResponse>& f);
};

// All raid logs at once.
struct PvpLogsSummoryEventResponse : EventResponse {
    struct PvpLogsData {
        WireArray<Ptr<PVPLogAttack>> Attacks;
        WireArray<Ptr<PVPDefenceLogMission>> Defences;
        WireArray<Wreckage> Wreckages; // Still to collect.

        static void Describe(Fields<PvpLogsData>& f);
    };

    // An empty optional means that no logs came, while a present one with empty arrays means that
    // there are none to show.
    std::optional<PvpLogsData> Data;

    static void Describe(Fields<PvpLogsSummoryEventResponse>& f);
};

// An id left at 0 counts as no tournament, by the rule stated for TournamentData.
struct TournamentJoinEventResponse : EventResponse {
    int32_t GroupIndex = 0;
    int32_t TournamentId = 0;

    static void Describe(Fields<TournamentJoinEventResponse>& f);
};

// Rating is the full value and not a change, so it replaces the old one.
struct TournamentInfoUpdateEventResponse : EventResponse {
    DateTime LastBattleTime;
    DateTime LastGrowTime;
    int32_t Rating = 0;

    static void Describe(Fields<TournamentInfoUpdateEventResponse>& f);
};

// The elements have the type of TournamentData::Ships, so the array can take the place of that one
// without conversion.
struct RerollTournamentShipsEventResponse : EventResponse {
    WireArray<BonusShipData> Ships;

    static void Describe(Fields<RerollTournamentShipsEventResponse>& f);
};

// Has no payload: its arrival is the whole message.
struct TournamentFinishEventResponse : EventResponse {};

} // namespace corvane
