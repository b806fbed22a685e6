#pragma once

#include "game/content/configs/config_link.h"
#include "game/server/data/reward_records.h"

// What the player has been given, as the game shows it: one result for each reward record of an answer that the
// client knows how to show.

namespace corvane {

class CurrencyConfig;
class IRewardObject;
struct SyncGameEventActivatedEventResponse;

class RewardResultBase : public Object {
public:
    using List = std::vector<Ptr<RewardResultBase>>;

    // The definitions that led to it, the last the one that produced it. Empty for a result made without an answer.
    std::vector<ConfigId<IRewardObject>> Sources;
    int32_t Group = 0; // The index of the answer's group that it came from.

    // Takes in the amount of another result of the same kind and target; false if it does not.
    virtual bool Merge(const Ptr<RewardResultBase>& other);

    // One record to one result, or null for one that shows nothing.
    static Ptr<RewardResultBase> Create(const Ptr<RewardResponse>& response, int32_t group);
    // A null record, a kind with no result and a slot left empty by an unknown kind all give nothing. With merge, a
    // result that another one earlier in the list takes in is not added.
    static List RewardResponseToRewardResultBase(const WireArray<Ptr<RewardResponse>>& responses, bool merge,
                                                 int32_t group = 0);
    // One group for each inner list, numbered from 0; merging stays inside a group.
    static List RewardResponseToRewardResultBase(const WireArray<WireArray<Ptr<RewardResponse>>>& groups, bool merge);
};

// The rewards that activating a synchronised game event gave, made anew on each call: unmerged, all in group 0,
// empty when there were none.
RewardResultBase::List RewardsResult(const SyncGameEventActivatedEventResponse& event);

class RewardResultCurrency final : public RewardResultBase {
public:
    ConfigId<CurrencyConfig> Config;
    int32_t Value = 0;

    bool Merge(const Ptr<RewardResultBase>& other) override;
};

class RewardResultItem final : public RewardResultBase {
public:
    ItemId Id; // The player's item.
    int32_t Count = 0;

    bool Merge(const Ptr<RewardResultBase>& other) override;
};

class RewardResultAvatar final : public RewardResultBase {
public:
    int32_t AvatarId = 0;
};

// Time under the carrier's shield, in seconds.
class RewardResultCarrierShield final : public RewardResultBase {
public:
    int32_t Time = 0;

    bool Merge(const Ptr<RewardResultBase>& other) override;
};

} // namespace corvane
