#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/quests/kinds/quest_kind.h"

// Quests over what the player owns: currencies, items, cards, platforms, ships and mates.

namespace corvane {

// Complete card collections.
class AcquireCardCollectionQuestConfig final : public QuestKindConfig<AcquireCardCollectionQuestConfig> {
public:
    // The collections whose completion counts.
    std::optional<std::vector<CardCollectionConfigLinkSafe>> CardCollections;
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<AcquireCardCollectionQuestConfig>& f);
};

// Obtain an amount of a currency.
class AcquireCurrencyQuestConfig final : public QuestKindConfig<AcquireCurrencyQuestConfig> {
public:
    CurrencyConfigLinkSafe Currency;
    // The amount to obtain.
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<AcquireCurrencyQuestConfig>& f);
};

// Obtain items of a rank.
class AcquireItemRankQuestConfig final : public QuestKindConfig<AcquireItemRankQuestConfig> {
public:
    int32_t Count = 1;
    // None counts any item.
    ItemConfigLink Item;
    // None counts any type.
    ItemSlotType Slot = ItemSlotType::None;
    corvane::Rank Rank = corvane::Rank::B;
    // Whether items already owned count.
    bool CountExisted = false;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<AcquireItemRankQuestConfig>& f);
};

// Obtain a carrier platform of a rank.
class AcquirePlatformQuestConfig final : public QuestKindConfig<AcquirePlatformQuestConfig> {
public:
    corvane::Rank Rank = corvane::Rank::C;

    static void Describe(Fields<AcquirePlatformQuestConfig>& f);
};

// Evolve mates.
class EvoluteMateQuestConfig final : public QuestKindConfig<EvoluteMateQuestConfig> {
public:
    // None counts any mate.
    MateConfigLink Mate;
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<EvoluteMateQuestConfig>& f);
};

// Evolve ships.
class EvolutePlaneQuestConfig final : public QuestKindConfig<EvolutePlaneQuestConfig> {
public:
    // None counts any ship.
    ShipConfigLink Ship;
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<EvolutePlaneQuestConfig>& f);
};

// Open tagged chests.
class OpenChestQuestConfig final : public QuestKindConfig<OpenChestQuestConfig> {
public:
    TagConfigLink ChestTag;
    int32_t NeedCount = 1;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<OpenChestQuestConfig>& f);
};

// Reroll the bonus ships.
class RerollBonusShipQuestConfig final : public QuestKindConfig<RerollBonusShipQuestConfig> {
public:
    int32_t NeedCount = 1;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<RerollBonusShipQuestConfig>& f);
};

// Sell carrier platforms.
class SellPlatformQuestConfig final : public QuestKindConfig<SellPlatformQuestConfig> {
public:
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<SellPlatformQuestConfig>& f);
};

// Spend an amount of a currency.
class SpendCurrencyQuestConfig final : public QuestKindConfig<SpendCurrencyQuestConfig> {
public:
    // The amount to spend.
    int32_t NeedCount = 1;
    CurrencyConfigLink Currency;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<SpendCurrencyQuestConfig>& f);
};

// Raise the levels of mates.
class UpgradeMateQuestConfig final : public QuestKindConfig<UpgradeMateQuestConfig> {
public:
    // Levels to gain.
    int32_t Count = 1;
    // None counts any mate.
    MateConfigLink Mate;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<UpgradeMateQuestConfig>& f);
};

// Raise the levels of ships.
class UpgradePlaneQuestConfig final : public QuestKindConfig<UpgradePlaneQuestConfig> {
public:
    // Levels to gain.
    int32_t Count = 1;
    // None counts any ship.
    ShipConfigLink Ship;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<UpgradePlaneQuestConfig>& f);
};

} // namespace corvane
