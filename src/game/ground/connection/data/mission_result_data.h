#pragma once

#include "base/ordered_map.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

// What a flight came to, as the client reports it to the server when the flight ends or reaches a platform.

namespace corvane {

// Boosters from the starting stock, boosters gained in battle, and drone abilities.
struct UsedOverdrive {
    int32_t count = 0;
    int32_t gameplayCount = 0;
    int32_t mateCount = 0;

    static void Describe(Fields<UsedOverdrive>& f);
};

// How many of one tag were killed or picked up.
struct ResultTagData {
    uint32_t Tag = 0;
    int32_t Count = 0;

    static void Describe(Fields<ResultTagData>& f);
};

// A quest's progress counted during the battle.
struct ClientQuestInfo {
    ResourceId Quest;
    int32_t Count = 0;

    static void Describe(Fields<ClientQuestInfo>& f);
};

// One platform slot of a raided carrier.
struct PlatformInfo {
    static constexpr int32_t NotReached = 9999;

    int32_t PlatformIndex = 0;
    int32_t PickIndex = NotReached; // How many platforms were complete when the ship reached this one.
    bool AutoPick = false;          // Never set by this client.
    int32_t DeathCount = 0;
    int32_t RespawnCount = 0;
    bool Completed = false;
    bool Locked = false; // Destroyed before the raid began.
    int32_t TurretKillCount = 0;
    int32_t TurretCount = 0;
    int32_t PlatformTime = 0; // In milliseconds.
    bool Passed = false;      // Only the generated forms carry it.

    static void Describe(Fields<PlatformInfo>& f);
};

// Truncated figures are whole units. Slot maps go from the slot's key to the config of its ship's drone, 0 for none.
struct MissionResultData {
    int32_t Coins = 0;
    int32_t TechCoins = 0;
    int32_t Distance = 0;
    uint64_t Flight = 0;
    bool IsVictory = false;
    int32_t CoopStatus = 0;
    WireArray<uint32_t> Rewards = std::vector<uint32_t>();
    UsedOverdrive Overdrive;
    WireArray<ResultTagData> Enemies = std::vector<ResultTagData>();
    WireArray<ResultTagData> Collectables = std::vector<ResultTagData>();
    int32_t Spawns = 0;
    int32_t Kills = 0;
    int32_t Damages = 0;
    int32_t Heal = 0;
    int32_t PlayerDamage = 0;
    int32_t Deaths = 0;
    std::optional<OrderedMap<int32_t, ResourceId>> Slots = OrderedMap<int32_t, ResourceId>();
    WireArray<ResourceId> LocalShips = std::vector<ResourceId>();
    std::optional<OrderedMap<int32_t, ResourceId>> RemoteSlots = OrderedMap<int32_t, ResourceId>();
    std::optional<OrderedMap<ResourceId, int32_t>> CustomCounters = OrderedMap<ResourceId, int32_t>();
    WireArray<ResourceId> RemoteShips = std::vector<ResourceId>();
    int32_t CarrierGearScore = 0;
    int32_t ShipGearScore = 0;
    WireArray<std::optional<PlatformInfo>> PlatformData; // Absent when the flight had no carrier.
    WireArray<int32_t> Scores = std::vector<int32_t>();
    WireArray<ClientQuestInfo> Quests = std::vector<ClientQuestInfo>();
    WireArray<UsedOverdrive> Boosters = std::vector<UsedOverdrive>(); // Always sent empty.

    static void Describe(Fields<MissionResultData>& f);
};

} // namespace corvane
