/*
 * Declares the data that carrier, raid and tournament events bring. Each struct with fields also
 * declares a static Describe, which tells Fields about its members. A payload nested as Data is
 * optional, so a handler must test it before use, while arrays, times and plain numbers stand
 * directly in their event.
 */
#pragma once

#include "game/server/data/server_data.h"

// The events about the carrier, raids and tournaments.

namespace corvane {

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

    // Empty until set, so missing data can be told from a platform whose numbers are all 0.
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

// Has no geometry, level or stats, unlike PlatformCreateData, so a receiver that needs them must
// already hold them for this PersistentId.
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

struct CarrierUpdateEventResponse : EventResponse {
    // Uses the platform type of ServerData, so a change to that type changes this event as well.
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

// What a revenge won back. The platforms are two bits for each stage: destroyed, and active.
struct RevengeResult {
    int32_t RevengedGold = 0;
    int32_t RevengedTechPoints = 0;
    // At two bits for each stage, the 32 bits have room for 16 stages.
    int32_t revengedPlatforms = 0;

    static void Describe(Fields<RevengeResult>& f);
};

struct RobberyRevengedEventResponse : EventResponse {
    struct RobberyRevengedData {
        int64_t FlightId = 0;
        // The type is written with its namespace because the member has the same name and would
        // hide it.
        std::optional<corvane::RevengeResult> RevengeResult;

        static void Describe(Fields<RobberyRevengedData>& f);
    };

    std::optional<RobberyRevengedData> Data;

    static void Describe(Fields<RobberyRevengedEventResponse>& f);
};

struct TournamentJoinEventResponse : EventResponse {
    int32_t GroupIndex = 0;
    int32_t TournamentId = 0;

    static void Describe(Fields<TournamentJoinEventResponse>& f);
};

struct TournamentInfoUpdateEventResponse : EventResponse {
    DateTime LastBattleTime;
    DateTime LastGrowTime;
    int32_t Rating = 0;

    static void Describe(Fields<TournamentInfoUpdateEventResponse>& f);
};

struct RerollTournamentShipsEventResponse : EventResponse {
    WireArray<BonusShipData> Ships;

    static void Describe(Fields<RerollTournamentShipsEventResponse>& f);
};

// Adds no fields of its own: its arrival is the whole message.
struct TournamentFinishEventResponse : EventResponse {};

} // namespace corvane
