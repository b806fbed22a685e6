#pragma once

#include "game/ground/connection/data/coop_type.h"
#include "game/ground/connection/data/mode_point_records.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/ground/connection/data/model/profile_records.h"
#include "game/ground/connection/data/reward_records.h"

namespace corvane::server_data {

// The progress on one point of a map. The event of its change carries a derived record.
struct MapModePoint : Object {
    int32_t number = 0;
    int32_t count = 0; // How often it was played.
    int32_t challengeCount = 0;
    int32_t complexity = 0; // The highest that was reached.
    int32_t distance = 0;
    int32_t coins = 0;
    int32_t kills = 0;
    int32_t damages = 0;

    static void Describe(Fields<MapModePoint>& f);
};

// The progress in one mode.
struct Mode {
    ResourceId config;
    WireArray<Ptr<MapModePoint>> points;
    DateTime GenerateTime; // When its current points were generated.

    static void Describe(Fields<Mode>& f);
};

// The progress of one quest.
struct Quest {
    ResourceId Config;
    float Count = 0;
    DateTime Expire;
    DateTime EventTime;
    bool Completed = false;

    static void Describe(Fields<Quest>& f);
};

// A synchronised game event that the server has activated.
struct SyncGameEvent {
    uint32_t eventResId = 0;
    DateTime activationTime;

    static void Describe(Fields<SyncGameEvent>& f);
};

// A dice board.
struct PlayerGameBoard {
    ResourceId Config;
    DateTime Created;
    WireArray<int32_t> Track;

    static void Describe(Fields<PlayerGameBoard>& f);
};

// The cell that one move on a board reached, and what it gave.
struct ClientMoveResult {
    int32_t Number = 0;
    WireArray<Ptr<RewardResponse>> Results;

    static void Describe(Fields<ClientMoveResult>& f);
};

// A co-op game, or the invitation to one.
struct Coop {
    uint64_t id = 0;
    ResourceId mode;
    int32_t point = 0;
    int32_t complexity = 0;
    PlayerId starter;
    std::optional<PlayerData> starterInfo;
    std::optional<PlayerData> assistantInfo;
    std::optional<CarrierMissionDescription> CarrierMission;
    std::optional<corvane::RealMissionInfo> RealMissionInfo;
    DateTime expire;
    CoopType coopType = {};

    static void Describe(Fields<Coop>& f);
};

} // namespace corvane::server_data
