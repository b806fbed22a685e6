#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

class Condition;

// One entry of the loot table: the server draws it by weight while its condition holds.
class LootBoxItemInfo final : public Object {
public:
    Ptr<corvane::Condition> Condition;
    IRewardObjectLinkSafe Reward;
    float Weight = 1;
    int32_t StartQueueNumber = 0;

    static void Describe(Fields<LootBoxItemInfo>& f);
};

class LootBoxItemInfoList final : public Object {
public:
    std::optional<std::vector<Ptr<LootBoxItemInfo>>> Items;
    int32_t MinCount = 0;
    int32_t MaxCount = 0;
    bool CanBeEmpty = false;

    static void Describe(Fields<LootBoxItemInfoList>& f);
};

// A block of the loot table, rolled only by the server.
class LootBoxBlockConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<LootBoxItemInfoList>>> Items;
    std::optional<std::vector<Ptr<LootBoxItemInfo>>> Fillers;

    static void Describe(Fields<LootBoxBlockConfig>& f);
};

// The bonus for opening Count boxes at once.
class MultiOpenReward final : public Object {
public:
    int32_t Count = 0;
    IRewardObjectLink Reward;
    bool ForFree = false;

    static void Describe(Fields<MultiOpenReward>& f);
};

class FreeBoxReward final : public Object {
public:
    int32_t Count = 0;
    int32_t BoxCount = 0;

    static void Describe(Fields<FreeBoxReward>& f);
};

// A reward as the chest screens show it.
class LootBoxReward final : public Object {
public:
    IRewardObjectLinkSafe Reward;
    // Shown with a glow.
    bool IsPremium = false;
    // Listed among the detailed rewards of the chest screen.
    bool ShowInDetailed = false;

    LootBoxReward() = default;
    LootBoxReward(IRewardObjectLinkSafe reward, bool isPremium) : Reward(std::move(reward)), IsPremium(isPremium) {}

    // None when the reward is not there.
    Ptr<UnislotData> GetSlotData() const;

    static void Describe(Fields<LootBoxReward>& f);
};

// One line of the drop-rates popup; the rate is shown as it is written.
class DropRewardRate final : public Object {
public:
    Ptr<LootBoxReward> Reward;
    std::string DropRate;

    static void Describe(Fields<DropRewardRate>& f);
};

// What opening a chest costs, which currency holds its free keys, which limit allows a free opening for a video, and
// the loot table that the server rolls. The client never rolls: it asks the server and shows what comes back. Every
// query reads the managers live.
class LootBoxConfig final : public ConfigBase {
public:
    std::vector<LootBoxBlockConfigLinkSafe> Blocks;
    int32_t QueueSize = 10;
    float QueueExpireTime = 0;
    Ptr<ShopItemConfigPrice> Price;
    CurrencyConfigLink FreeCurrency;
    LimitConfigLink FreeLimit;
    LimitConfigLink GenerationNumberCounter;
    std::optional<std::vector<Ptr<MultiOpenReward>>> MultiOpenRewards;
    std::optional<std::vector<Ptr<FreeBoxReward>>> FreeBoxRewards;

    // The price of one box after discounts, or made free by its free limit.
    Ptr<ShopItemConfigPrice> RealPrice() const;
    // Enough of the real price's currency for count boxes; exactly enough will do.
    bool CanOpen(int32_t count) const;
    // The free opening keys the player holds.
    int32_t FreeCount() const;
    // The free limit has room and a rewarded video can be shown.
    bool FreeReady() const;
    // A video was watched for the free limit's current period and its opening has not been used.
    bool VideoWatched() const;
    void SetVideoWatched(bool watched) const;
    // The boxes that the multiple opening takes: the smallest count of its bonuses and free-box rewards; 0 for none.
    int32_t MultiOpenCount() const;

    static void Describe(Fields<LootBoxConfig>& f);
};

class LootBoxManagerConfig final : public ManagerConfig<LootBoxManagerConfig> {
public:
    std::vector<LootBoxConfigLinkSafe> LootBoxes;

    static void Describe(Fields<LootBoxManagerConfig>& f);
};

} // namespace corvane
