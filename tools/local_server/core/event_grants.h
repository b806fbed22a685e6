#pragma once

#include "game/ground/connection/data/reward_records.h"
#include "game/ground/content/configs/config_links.h"
#include "local_server/core/grant.h"
#include "local_server/core/turn.h"

namespace corvane {

struct CurrencyValue;

// What game events and boards give, in one place, so that the event announcing a grant can go out before the changes
// that the grant pushes: the currencies are planned and then applied through the wallet, and the reward definitions
// are granted at once by the server's reward routine, which holds back their pushes until Apply.
class EventGrants {
public:
    explicit EventGrants(Turn& turn) : _turn(turn), _rewards(turn) {}

    // Reward definitions, granted now. Refuses kinds that the server cannot grant, and then the turn changes nothing.
    void AddRewards(const std::vector<IRewardObjectLinkSafe>& rewards);
    void AddRewards(const std::vector<IRewardObjectLink>& rewards);
    // A currency set to its value, or with OnlyAdd raised to it.
    void AddSetting(const CurrencyValue& value);
    // A currency taken down to 0.
    void AddRemoval(ResourceId currency);
    // The pieces of an item that the player holds now, taken away.
    void AddItemRemoval(ResourceId item);
    // A limit started again.
    void AddLimitReset(ResourceId limit);

    // The records of what the grant gives, as the client is told of it.
    const WireArray<Ptr<RewardResponse>>& Responses() const { return _responses; }
    // Sends what the rewards pushed, and then makes the currency, item and limit changes.
    void Apply();

private:
    struct Change {
        ResourceId Currency;
        int32_t Delta = 0;
    };

    void AddDelta(ResourceId currency, int32_t delta);
    void AddReward(const Ptr<IRewardObject>& reward);

    Turn& _turn;
    Grant::Deferred _rewards;
    std::vector<Change> _changes;
    std::vector<Change> _itemRemovals;
    std::vector<ResourceId> _limitResets;
    WireArray<Ptr<RewardResponse>> _responses = std::vector<Ptr<RewardResponse>>();
};

} // namespace corvane
