#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/connection/item_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane::server_data {

// One item instance: a ship, a part or gear.
struct Item {
    ResourceId Config;
    ResourceId Label;
    corvane::Rank Rank = {};
    int32_t Level = 0;
    float LevelShift = 0;
    ItemId Id;
    int32_t Count = 0;
    int32_t Experience = 0;
    DateTime EventTime; // Its last change.

    static void Describe(Fields<Item>& f);
};

// A slot, by its config id, and the item in it.
struct Slot {
    int32_t id = 0;
    ItemId item;

    static void Describe(Fields<Slot>& f);
};

// A balance.
struct Currency {
    ResourceId config;
    int32_t count = 0;

    static void Describe(Fields<Currency>& f);
};

// A currency's refill that is running.
struct CurrencyGenerator {
    ResourceId config;
    DateTime eventTime; // Its next tick.
    DateTime stopTime;

    static void Describe(Fields<CurrencyGenerator>& f);
};

// A number that the server counts. The event of its change carries a derived record.
struct Counter : Object {
    ResourceId config;
    int32_t value = 0;

    static void Describe(Fields<Counter>& f);
};

// How much of a limit is used up, and until when.
struct Limit {
    ResourceId config;
    ResourceId overridenBy; // If valid and not `config`: the limit that takes its place.
    int32_t count = 0;
    DateTime expire;

    static void Describe(Fields<Limit>& f);
};

// How far a technology has been researched.
struct Technology {
    ResourceId config;
    int32_t value = 0;

    static void Describe(Fields<Technology>& f);
};

// The last reward that was collected from a daily series.
struct DailyRewardGenerator {
    uint32_t config = 0;
    DateTime lastTime;
    int32_t point = 0;

    static void Describe(Fields<DailyRewardGenerator>& f);
};

// One amulet instance.
struct Amulet {
    bool equipped = false;
    ResourceId amuletResId;
    ResourceId shipResId;
    bool inprogress = false;
    uint32_t id = 0;
    WireArray<ResourceId> modifiers;

    static void Describe(Fields<Amulet>& f);
};

// The progress on a battle pass's two tracks.
struct BattlePass {
    ResourceId config;
    int32_t battleScores = 0;
    int32_t normalPoint = 0;
    int32_t premiumPoint = 0;
    DateTime eventTime; // The numbers count only if the pass had begun by then.

    static void Describe(Fields<BattlePass>& f);
};

} // namespace corvane::server_data
