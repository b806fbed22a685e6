#pragma once

#include "game/model/economy/rewards/reward_currency_for_help.h"
#include "game/model/economy/rewards/reward_object.h"

// The reward kinds that grant currencies, limit values, premium time, battle pass scores, mails, quests and avatars,
// and the composites that stand for other rewards. What the server does with the account kinds comes back as results
// and pushed events.

namespace corvane {

class RewardCurrency : public AbstractRewardCurrency {
public:
    int32_t Count = 0;

    int32_t GetRealCount() const override { return Count; }

    static void Describe(Fields<RewardCurrency>& f);

protected:
    bool UseLimiter() const override { return true; }
};

// More while an event holds.
class RewardCurrencyEvent final : public RewardCurrency {
public:
    Ptr<Condition> EventCondition;
    float EventCoefficient = 1;
    bool AceBonus = false;

    int32_t GetRealCount() const override;

    static void Describe(Fields<RewardCurrencyEvent>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;

private:
    bool EventHolds() const;
};

class CurrencyVipRewardEntry final : public Object {
public:
    // Which players get the extra; absent holds.
    Ptr<corvane::Condition> Condition;
    int32_t VipCount = 0;
    TagConfigLink VipSourceTag;

    static void Describe(Fields<CurrencyVipRewardEntry>& f);
};

// The slot adds the first extra whose condition holds; the amount that sums count stays Count.
class RewardCurrencyVip final : public RewardCurrency {
public:
    std::vector<Ptr<CurrencyVipRewardEntry>> VipRewards;

    Ptr<UnislotData> GetSlotData(int32_t stackCount) const override;
    // The extra of the first entry that holds, or 0.
    int32_t VipExtra() const;

    static void Describe(Fields<RewardCurrencyVip>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// A share of the cap of the currency's limiter.
class RewardCurrencyPercent final : public AbstractRewardCurrency {
public:
    int32_t Percent = 0;

    int32_t GetRealCount() const override;

    static void Describe(Fields<RewardCurrencyPercent>& f);

protected:
    bool UseLimiter() const override { return false; }
};

class RewardGeneratorAddTime final : public IRewardObject {
public:
    // Seconds.
    int32_t AddTime = 0;
    CurrencyGeneratorAsyncBaseLinkSafe Generator;

    static void Describe(Fields<RewardGeneratorAddTime>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// Raises a limit by Count.
class RewardLimit final : public IRewardObject {
public:
    LimitConfigLink Config;
    int32_t Count = 1;

    static void Describe(Fields<RewardLimit>& f);
};

// Raises a limit by a number from MinCount to MaxCount, both included.
class RewardLimitRange final : public IRewardObject {
public:
    LimitConfigLink Config;
    int32_t MinCount = 1;
    int32_t MaxCount = 2;

    static void Describe(Fields<RewardLimitRange>& f);
};

// Its resources are the base's LimitResourceValues.
class RewardLimitResource final : public IRewardObject {
public:
    static void Describe(Fields<RewardLimitResource>& f);
};

class RewardPremium final : public IRewardObject {
public:
    // Seconds of premium.
    uint32_t Duration = 0;
    IRewardObjectLink reward;

    static void Describe(Fields<RewardPremium>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

class RewardBattlePassScores final : public IRewardObject {
public:
    int32_t Scores = 0;

    // All the score rewards of the active pass merge.
    uint32_t GroupKey() const override;

    static void Describe(Fields<RewardBattlePassScores>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

class RewardMail final : public IRewardObject {
public:
    MailTemplateConfigLink Template;

    static void Describe(Fields<RewardMail>& f);
};

class RewardQuests final : public IRewardObject {
public:
    std::optional<std::vector<IQuestConfigLinkSafe>> Quests;

    static void Describe(Fields<RewardQuests>& f);
};

class RewardAvatar final : public IRewardObject {
public:
    int32_t AvatarId = 1;

    static void Describe(Fields<RewardAvatar>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// A bundle: all of it is granted.
class RewardContainer final : public IRewardObject {
public:
    std::optional<std::vector<IRewardObjectLink>> Rewards;
    // Shown on the bundle's slot.
    int32_t UiCount = 0;

    std::vector<Ptr<IRewardObject>> GetSimpleRewards() const override;
    Ptr<UnislotData> GetSlotData(int32_t stackCount) const override;

    static void Describe(Fields<RewardContainer>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// Granted with a chance, which the server rolls.
class RewardChanceBox final : public IRewardObject {
public:
    IRewardObjectLinkSafe Reward;
    float Chance = 1;
    Ptr<corvane::LimitCondition> GuarantyLimitCondition;

    std::vector<Ptr<IRewardObject>> GetSimpleRewards() const override;

    static void Describe(Fields<RewardChanceBox>& f);
};

struct LootItem {
    IRewardObjectLinkSafe RewardObject;
    // A relative weight.
    float ChanceOrWeight = 0;
    // The entry is available only while it holds; absent holds.
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<LootItem>& f);
};

// A table whose entries the screens show with their drop rates. The server draws Count entries by weight.
class RewardLoot final : public IRewardObject {
public:
    std::vector<LootItem> Items;
    bool UseSortedRewards = false;
    std::optional<std::vector<IRewardObjectLinkSafe>> SortedRewards;
    // Stands for the loot when no entry's condition holds.
    IRewardObjectLink DefaultReward;
    int32_t Count = 1;
    std::string DefaultDescription;
    // A click on the slot opens the drop rates instead of the small info popup.
    bool DetailedInfo = false;

    // Every reward that the loot can give at present, not one draw.
    std::vector<Ptr<IRewardObject>> GetSimpleRewards() const override;
    void CheckGoal() const {}
    Ptr<Object> RealPrice() const { return nullptr; }
    int32_t MultiOpenCount() const { return 0; }

    static void Describe(Fields<RewardLoot>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

class ItemsLootItem final : public Object {
public:
    ItemConfigLinkSafe ItemConfig;
    int32_t Count = 1;
    int32_t Level = 1;
    float LevelShiftMin = 0;
    float LevelShiftMax = 0;
    float Weight = 1;
    corvane::Rank Rank = corvane::Rank::C;

    static void Describe(Fields<ItemsLootItem>& f);
};

// A weighted table of items, of which the server grants one.
class RewardItemsLoot : public IRewardObject {
public:
    std::optional<std::vector<Ptr<ItemsLootItem>>> Items;

    // A new item reward for each entry, with new ids on each call.
    std::vector<Ptr<IRewardObject>> GetSimpleRewards() const override;
    // The same non-zero seed and table always give the same entry; 0 seeds at random. Null for an empty table.
    Ptr<ItemsLootItem> GetReward(uint32_t seed) const;

    static void Describe(Fields<RewardItemsLoot>& f);
};

class RewardItemsLootOnce final : public RewardItemsLoot {
public:
    ItemLabelConfigLink LabelForReplaceConfig;

    static void Describe(Fields<RewardItemsLootOnce>& f);
};

// One reward of a queue box.
class RewardQueueBox final : public IRewardObject {
public:
    QueueBoxConfigLinkSafe QueueBox;

    std::vector<Ptr<IRewardObject>> GetSimpleRewards() const override;

    static void Describe(Fields<RewardQueueBox>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

} // namespace corvane
