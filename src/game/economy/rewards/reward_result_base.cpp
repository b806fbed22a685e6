/*
 * Turns the reward records of a server answer into results that the game can show. The list
 * functions call Create for each record, Create has Extract pick the result type, and then fills
 * in the sources and the group. When merging is asked for, each new result is first offered to
 * those already in the list and is added only if none takes it in.
 */
#include "game/economy/rewards/reward_result_base.h"

#include "game/server/events/progress_events.h"

namespace corvane {
namespace {

std::vector<ConfigId<IRewardObject>> SourcesOf(const RewardResponse& response) {
    // Keeps the order of the answer's RewardResources; a missing list gives no sources.
    std::vector<ConfigId<IRewardObject>> sources;
    for (const ResourceId id : OrEmpty(response.RewardResources))
        sources.emplace_back(id);
    return sources;
}

// The kinds whose results the game does not show yet give none.
Ptr<RewardResultBase> Extract(const Ptr<RewardResponse>& response) {
    // The kinds are tried in turn and the first match decides, so a record type derived from
    // another of these would have to be tested before its base.
    if (const auto currency = response.As<CurrencyRewardResponse>()) {
        auto result = Make<RewardResultCurrency>();
        result->Config = ConfigId<CurrencyConfig>(currency->Config);
        result->Value = currency->Delta;
        return result;
    }
    if (const auto item = response.As<ItemRewardResponse>()) {
        auto result = Make<RewardResultItem>();
        result->Id = item->Id;
        result->Count = item->CountDelta;
        return result;
    }
    if (const auto avatar = response.As<AvatarRewardResponse>()) {
        auto result = Make<RewardResultAvatar>();
        result->AvatarId = avatar->AvatarId;
        return result;
    }
    if (const auto shield = response.As<CarrierShieldRewardResponse>()) {
        auto result = Make<RewardResultCarrierShield>();
        result->Time = shield->Time;
        return result;
    }
    return nullptr;
}

} // namespace

// A kind that does not override this, such as the avatar, keeps a separate entry for every record,
// even with merge on.
bool RewardResultBase::Merge(const Ptr<RewardResultBase>&) {
    return false;
}

Ptr<RewardResultBase> RewardResultBase::Create(const Ptr<RewardResponse>& response, int32_t group) {
    // Must come before Extract and SourcesOf, which use the record without a check of their own.
    if (!response)
        return nullptr;
    Ptr<RewardResultBase> result = Extract(response);
    if (result) {
        result->Sources = SourcesOf(*response);
        result->Group = group;
    }
    return result;
}

RewardResultBase::List
RewardResultBase::RewardResponseToRewardResultBase(const WireArray<Ptr<RewardResponse>>& responses, bool merge,
                                                   int32_t group) {
    List results;
    for (const Ptr<RewardResponse>& response : OrEmpty(responses)) {
        Ptr<RewardResultBase> result = Create(response, group);
        if (!result)
            continue;
        // The search stops at the first result that accepts. Only the amount moves over: the
        // earlier result keeps its own Sources, and those of the merged one go with it. Two
        // records of 5 and 3 in one currency give a single result of 8.
        const bool merged = merge && std::ranges::any_of(results, [&](const Ptr<RewardResultBase>& taken) {
                                return taken->Merge(result);
                            });
        if (!merged)
            results.push_back(std::move(result));
    }
    return results;
}

RewardResultBase::List
RewardResultBase::RewardResponseToRewardResultBase(const WireArray<WireArray<Ptr<RewardResponse>>>& groups,
                                                   bool merge) {
    List results;
    int32_t group = 0;
    for (const WireArray<Ptr<RewardResponse>>& responses : OrEmpty(groups)) {
        // The number goes up for an inner list that yields nothing too, so Group stays the index
        // in the answer: if the first of two lists is empty, the second's results still carry 1.
        List part = RewardResponseToRewardResultBase(responses, merge, group++);
        results.insert(results.end(), part.begin(), part.end());
    }
    return results;
}

RewardResultBase::List RewardsResult(const SyncGameEventActivatedEventResponse& event) {
    return RewardResultBase::RewardResponseToRewardResultBase(event.rewardResponse, false);
}

bool RewardResultCurrency::Merge(const Ptr<RewardResultBase>& other) {
    const auto currency = other.As<RewardResultCurrency>();
    // The identity test keeps a result from doubling its own amount.
    if (!currency || currency.Get() == this || currency->Config != Config)
        return false;
    Value += currency->Value;
    return true;
}

bool RewardResultItem::Merge(const Ptr<RewardResultBase>& other) {
    const auto item = other.As<RewardResultItem>();
    if (!item || item.Get() == this || item->Id != Id)
        return false;
    Count += item->Count;
    return true;
}

bool RewardResultCarrierShield::Merge(const Ptr<RewardResultBase>& other) {
    const auto shield = other.As<RewardResultCarrierShield>();
    // Shield time has no target to compare, so within one merged list all shield records end up in
    // one result.
    if (!shield || shield.Get() == this)
        return false;
    Time += shield->Time;
    return true;
}

} // namespace corvane
