#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/conditions/condition.h"

// What a player receives from a shop item, an offer, a mission, a mail or a box. The server decides what is granted
// and grants it; the client shows a reward, picks its alternative, expands composites into the rewards a screen lists
// and tells a purchase screen that a reward's limit is full. Every kind derives from IRewardObject; the items', ships'
// and results' kinds plug in by overriding its virtual operations.

namespace corvane {

class CurrencyConfig;
class IRewardPresenterParameters;
struct PopupInfoBuyData;

// How reward listings present a reward.
enum class RewardType : int32_t {
    Base = 0,   // Its contents are listed.
    Box = 1,    // One slot: itself.
    Hidden = 2, // Left out.
    Unlock = 3, // As Box.
};
CORVANE_ENUM(RewardType, Base, Box, Hidden, Unlock)

class IRewardObject : public ConfigBase, public IUnislotItem {
public:
    std::string Title;
    std::optional<std::vector<std::string>> TitleParameters;
    // A localisation key; the screens look it up.
    std::string Description;
    // A grant whose last source is this reward shows no result.
    bool HiddenResult = false;
    bool Rare = false;
    SpriteLink Icon;
    RewardType Type = RewardType::Base;
    RewardPresenterConfigLink Presenter;
    corvane::Rank Rank = corvane::Rank::C;
    std::optional<std::vector<TagConfigLink>> Tags;
    // The reward counts only while it holds; absent means always.
    Ptr<corvane::LimitCondition> LimitCondition;
    // What the server applies to limits with the grant.
    std::optional<std::vector<LimitResourceValue>> LimitResourceValues;
    IRewardObjectLink AlternativeReward;
    Ptr<Condition> AlternativeRewardCondition;
    std::optional<std::vector<TagConfigLink>> SourceTags;
    RewardResultGroupBaseConfigLink GroupConfig;

    // Equal rewards merge into one slot under it.
    virtual uint32_t GroupKey() const { return ConfigId(); }
    virtual Ptr<IRewardObject> GetAlternativeReward() const;
    // The plain rewards it stands for, new on each call.
    virtual std::vector<Ptr<IRewardObject>> GetSimpleRewards() const;
    Ptr<UnislotData> GetSlotData() const override { return GetSlotData(static_cast<const PopupInfoBuyData*>(nullptr)); }
    // For a stack of that many; the base ignores the count.
    virtual Ptr<UnislotData> GetSlotData(int32_t stackCount) const;
    virtual bool NeedAlternativeReward() const;
    // A shop item whose reward's limit is full cannot be bought.
    virtual bool IsLimitReached() const { return false; }

    std::string TitleFormattedLocalized() const;
    // The alternative when one applies, else this; one level only.
    Ptr<const IRewardObject> GetActualReward() const;
    Ptr<UnislotData> GetSlotData(const PopupInfoBuyData* buyData) const;
    // Of this reward itself, ignoring the alternative.
    Ptr<UnislotData> GetPureSlotData() const { return GetSlotDataInternal(nullptr); }
    void OpenPopup() const { OpenPopup(nullptr); }
    void OpenPopup(const Ptr<IRewardPresenterParameters>& parameters) const;

    static void Describe(Fields<IRewardObject>& f);

protected:
    virtual Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const;
    // Step 1 and 2 of every expansion: the alternative's rewards, or none while the limit condition fails. Null when
    // the reward goes on to its own contents.
    std::optional<std::vector<Ptr<IRewardObject>>> SimpleRewardsPrelude() const;

private:
    void OpenUnislot() const;
};

// The base of the rewards of a currency: all of them merge by currency.
class AbstractRewardCurrency : public IRewardObject {
public:
    CurrencyConfigLinkSafe Config;

    uint32_t GroupKey() const override { return Config.ConfigId(); }
    Ptr<UnislotData> GetSlotData(int32_t stackCount) const override;
    bool IsLimitReached() const override;
    // The amount granted.
    virtual int32_t GetRealCount() const = 0;

    static void Describe(Fields<AbstractRewardCurrency>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
    // Whether the slot shows the amount capped by the currency's limiter.
    virtual bool UseLimiter() const = 0;
};

// The base of rewards for taking part in missions, apart from the reward family.
class IMissionRewardObject : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    bool Rare = false;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    std::optional<std::vector<TagConfigLink>> Tags;

    static void Describe(Fields<IMissionRewardObject>& f);
};

namespace RewardHelper {
// The amount of one currency in a list of definitions, after alternatives; the percent kind is not counted.
int32_t GetCurrency(const std::vector<Ptr<IRewardObject>>& rewards, ConfigId<CurrencyConfig> currencyConfig);
} // namespace RewardHelper

} // namespace corvane
