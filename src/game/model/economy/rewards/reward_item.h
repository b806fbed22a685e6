#pragma once

#include "game/model/economy/rewards/reward_object.h"

// The rewards that grant owned things rather than currencies: items and ships, an item's evolution, technologies.
// An item that can be owned once, and any ship, stand aside for their alternative while the player holds one.

namespace corvane {

// So many of an item, at a level.
class RewardItem : public IRewardObject {
public:
    ItemConfigLinkSafe Config;
    int32_t Count = 1;
    int32_t Level = 1;
    float LevelShiftMin = 0;
    float LevelShiftMax = 0;
    // Put the granted item into a free slot.
    bool SetToFreeSlot = false;

    // Rewards of one item fold into one slot.
    uint32_t GroupKey() const override { return Config.ConfigId(); }
    Ptr<UnislotData> GetSlotData(int32_t stackCount) const override;
    bool NeedAlternativeReward() const override;

    static void Describe(Fields<RewardItem>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

class ItemVipRewardEntry final : public Object {
public:
    // Which players get the extra; absent holds.
    Ptr<corvane::Condition> Condition;
    int32_t VipCount = 0;
    TagConfigLink VipSourceTag;

    static void Describe(Fields<ItemVipRewardEntry>& f);
};

// The slot adds the extra of the first entry whose condition holds.
class RewardItemVip final : public RewardItem {
public:
    std::vector<Ptr<ItemVipRewardEntry>> VipRewards;

    // The extra of the first entry that holds, or 0; the entries after it are not looked at.
    int32_t VipExtra() const;

    static void Describe(Fields<RewardItemVip>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// A ship, by its item config. It switches to its alternative once the ship is held, whether or not it is Single.
class RewardShip final : public IRewardObject {
public:
    int32_t Level = 1;
    bool SetToFreeSlot = false;
    ItemConfigLinkSafe Config;

    bool NeedAlternativeReward() const override;

    static void Describe(Fields<RewardShip>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// The next rank of an item, which the server evolves.
class RewardEvolution final : public IRewardObject {
public:
    ItemConfigLink Item;

    static void Describe(Fields<RewardEvolution>& f);
};

// Levels of a technology.
class RewardTechnology final : public IRewardObject {
public:
    TechnologyConfigLink Config;
    // 16 bits in a config file.
    int16_t Count = 0;

    static void Describe(Fields<RewardTechnology>& f);
};

} // namespace corvane
