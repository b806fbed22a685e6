/*
 * Declares the reports by which the client keeps its copy of the player's holdings up to date
 * after a login. Many events carry one record of a type that ServerData holds in an array, so a
 * reader can look up the matching entry and replace it. Others have a payload of their own, which
 * adds the size of a change or the cause of it.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"

// The client never changes its own currencies, items or stock: these events report every change.

namespace corvane {

// Count is the amount after the change.
struct CurrencyChangedEventResponse : EventResponse {
    struct CurrencyChangedData {
        ResourceId Config;
        int32_t Count = 0;
        // The change that led to Count: a gain of 120 on top of 500 arrives as Count 620 and Delta
        // 120. A reader that stores Count must not add Delta as well.
        int32_t Delta = 0;

        static void Describe(Fields<CurrencyChangedData>& f);
    };

    std::optional<CurrencyChangedData> Data;

    static void Describe(Fields<CurrencyChangedEventResponse>& f);
};

struct GeneratorChangedEventResponse : EventResponse {
    std::optional<ServerData::CurrencyGenerator> Data;

    static void Describe(Fields<GeneratorChangedEventResponse>& f);
};

struct LimitChangedEventResponse : EventResponse {
    std::optional<ServerData::Limit> Data;

    static void Describe(Fields<LimitChangedEventResponse>& f);
};

struct CounterChangedEventResponse : EventResponse {
    // Derives from the login state's counter, so code that handles a Counter can take this payload
    // as it is and ignore Delta.
    struct CounterChangedData : ServerData::Counter {
        int32_t Delta = 0;

        static void Describe(Fields<CounterChangedData>& f);
    };

    Ptr<CounterChangedData> Data;

    static void Describe(Fields<CounterChangedEventResponse>& f);
};

// Describes one store at a time, named by Store. An empty Items differs from an empty Data, which
// brings no store at all.
struct StoreChangedEventResponse : EventResponse {
    struct StoreItem {
        ResourceId Item;
        int32_t UsageCount = 0;

        static void Describe(Fields<StoreItem>& f);
    };

    struct EventData {
        DateTime Expire;
        WireArray<StoreItem> Items;
        ResourceId Store;

        static void Describe(Fields<EventData>& f);
    };

    std::optional<EventData> Data;

    static void Describe(Fields<StoreChangedEventResponse>& f);
};

// Holds a single queue, where the login state has an array of them, so the other queues stay as
// they are.
struct ChestChangedEventResponse : EventResponse {
    std::optional<ChestQueue> Data;

    static void Describe(Fields<ChestChangedEventResponse>& f);
};

struct ChestOffersChangedEventResponse : EventResponse {
    // The qualified name is needed because the member is called the same as its type.
    std::optional<corvane::ChestOffers> ChestOffers;

    static void Describe(Fields<ChestOffersChangedEventResponse>& f);
};

// A payment that the server has credited. With a transaction it completes a purchase in the store.
struct ExternalChargingEventResponse : EventResponse {
    struct ExternalChargingData {
        int32_t Ordinal = 0;
        WireText Product;
        // Entries can be null, and must be skipped before the rewards are shown or counted.
        WireArray<Ptr<RewardResponse>> Results;
        // Empty for a payment that does not complete a purchase in the store.
        WireText Transaction;

        static void Describe(Fields<ExternalChargingData>& f);
    };

    std::optional<ExternalChargingData> Data;

    static void Describe(Fields<ExternalChargingEventResponse>& f);
};

struct ItemChangedEventResponse : EventResponse {
    struct ItemChangedData {
        ResourceId Config;
        int32_t Count = 0;
        int32_t CountDelta = 0;
        DateTime EventTime;
        int32_t Experience = 0;
        // The gain or loss itself, for showing what happened; Experience beside it is the value to
        // store.
        int32_t ExperienceDelta = 0;
        ItemId Id;
        int32_t Level = 0;
        float LevelShift = 0;
        corvane::Rank Rank = {};

        static void Describe(Fields<ItemChangedData>& f);
    };

    std::optional<ItemChangedData> Data;

    static void Describe(Fields<ItemChangedEventResponse>& f);
};

struct AmuletChangedEventResponse : EventResponse {
    std::optional<ServerData::Amulet> Data;

    static void Describe(Fields<AmuletChangedEventResponse>& f);
};

struct AmuletRemovedEventResponse : EventResponse {
    // Has the same type as AmuletRewardResponse::Id, so the two compare without a cast.
    uint32_t AmuletId = 0;

    static void Describe(Fields<AmuletRemovedEventResponse>& f);
};

// One technology, in the record type of the login state's array.
struct TechnologyChangedEventResponse : EventResponse {
    std::optional<ServerData::Technology> Data;

    static void Describe(Fields<TechnologyChangedEventResponse>& f);
};

// One slot, likewise; the event says nothing about the others.
struct SlotChangedEventResponse : EventResponse {
    std::optional<ServerData::Slot> Data;

    static void Describe(Fields<SlotChangedEventResponse>& f);
};

} // namespace corvane
