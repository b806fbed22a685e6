/*
 * Declares what the client receives after buying, opening, claiming or collecting something. Every
 * answer derives from RequestResponse and adds at most one payload member, which is either a
 * reward list or an optional Data record with more detail. Describe lists the members for the wire
 * layer, so a member added here also needs a line there. Where the payload is optional, some types
 * offer an accessor that falls back to a shared NoArray value, which lets callers read rewards
 * without testing for data first.
 */
#pragma once

#include "game/ground/connection/data/server_data.h"

// The answers to buying, opening, claiming and collecting.

namespace corvane {

// The values count up from None at 0 to ConditionFailed at 6, and Other stands apart at -1. They
// are implied by position, so inserting a reason in the middle shifts all that follow.
enum class PromocodeFailReason : int32_t {
    None,
    NotExists,
    AlreadyUsed,
    NotActive,
    Expired,
    Cooldown,
    ConditionFailed,
    Other = -1
};
// The enumerators are named a second time here, so a new reason belongs in both lists.
CORVANE_ENUM(PromocodeFailReason, None, NotExists, AlreadyUsed, NotActive, Expired, Cooldown, ConditionFailed, Other)

// One list of rewards for each group of the purchase.
struct BuyResponse : RequestResponse {
    WireArray<WireArray<Ptr<RewardResponse>>> Response;

    static void Describe(Fields<BuyResponse>& f);
};

struct BuyLackingCardsResponse : RequestResponse {
    // A flat list, unlike the nested one in BuyResponse, so the two cannot share a loop.
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<BuyLackingCardsResponse>& f);
};

struct OpenLootBoxResponse : RequestResponse {
    struct Data {
        WireArray<Ptr<RewardResponse>> bonusRewards;
        // Main rewards are wrapper objects held by value, while the bonus ones are plain Ptr
        // rewards; they need separate handling.
        WireArray<OpenLootBoxRewardWrapper> rewards;

        const WireArray<OpenLootBoxRewardWrapper>& Rewards() const { return rewards; }
        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> response;

    // Absent when the answer holds no data.
    const WireArray<OpenLootBoxRewardWrapper>& LootRewards() const {
        // When data is present the reference points into this object, so the response must stay
        // alive while the result is in use.
        return response ? response->rewards : NoArray<OpenLootBoxRewardWrapper>;
    }

    static void Describe(Fields<OpenLootBoxResponse>& f);
};

struct DailyBonusResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<DailyBonusResponse>& f);
};

struct GetBattlePassRewardResponse : RequestResponse {
    struct Item {
        int32_t point = 0;
        WireArray<Ptr<RewardResponse>> premiumRewards;
        WireArray<Ptr<RewardResponse>> rewards;

        static void Describe(Fields<Item>& f);
    };

    // There is no Data record around the items, so the array itself is the whole payload.
    WireArray<Item> response;

    static void Describe(Fields<GetBattlePassRewardResponse>& f);
};

struct GetDailyRewardGeneratorRewardResponse : RequestResponse {
    struct Data {
        DateTime LastTime;
        int32_t Point = 0;
        WireArray<Ptr<RewardResponse>> Rewards;

        static void Describe(Fields<Data>& f);
    };

    // LastTime and Point have no fallback accessor as Rewards has, so test this before reading
    // them.
    std::optional<Data> Response;

    // Absent when the answer holds no data.
    const WireArray<Ptr<RewardResponse>>& Rewards() const {
        return Response ? Response->Rewards : NoArray<Ptr<RewardResponse>>;
    }
    static void Describe(Fields<GetDailyRewardGeneratorRewardResponse>& f);
};

struct TakeOfferwallRewardsResponse : RequestResponse {
    struct Data {
        WireArray<Ptr<RewardResponse>> Rewards;

        static void Describe(Fields<Data>& f);
    };

    std::optional<Data> Response;

    // Absent when the answer holds no data.
    const WireArray<Ptr<RewardResponse>>& Rewards() const {
        return Response ? Response->Rewards : NoArray<Ptr<RewardResponse>>;
    }
    static void Describe(Fields<TakeOfferwallRewardsResponse>& f);
};

struct ActivatePromocodeResponse : RequestResponse {
    struct Data {
        // Starts as None, which is 0, so a record whose Result was not filled looks the same as
        // one reporting no failure.
        PromocodeFailReason Result = {};
        WireArray<Ptr<RewardResponse>> Rewards;

        static void Describe(Fields<Data>& f);
    };

    // Test for presence before reading Result: an absent record says nothing about the code, while
    // a present one with None reports no failure reason.
    std::optional<Data> Response;

    static void Describe(Fields<ActivatePromocodeResponse>& f);
};

struct CollectButlerRewardResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Rewards;

    static void Describe(Fields<CollectButlerRewardResponse>& f);
};

struct ApplyCoreRewardResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Reward;

    static void Describe(Fields<ApplyCoreRewardResponse>& f);
};

struct CompleteQuestResponse : RequestResponse {
    WireArray<Ptr<RewardResponse>> Response;

    static void Describe(Fields<CompleteQuestResponse>& f);
};

// These carry only their status.
struct GetStoresResponse : RequestResponse {};
struct RerollStoreResponse : RequestResponse {};
struct TakeProductionResponse : RequestResponse {};
struct SetQuestCounterResponse : RequestResponse {};

} // namespace corvane
