#pragma once

#include "game/content/configs/config_links.h"
#include "game/server/data/reward_records.h"
#include "local_server/game/turn.h"

namespace corvane {

struct CurrencyValue;

// What game events and boards give, in one place: first planned, so that the event announcing a grant can go out
// before the changes that the grant pushes, then applied. Currencies go through the wallet.
class EventGrants {
public:
    explicit EventGrants(Turn& turn) : _turn(turn) {}

    // Reward definitions. Refuses kinds that it cannot grant, and then nothing is changed.
    void AddRewards(const std::vector<IRewardObjectLinkSafe>& rewards);
    // A currency set to its value, or with OnlyAdd raised to it.
    void AddSetting(const CurrencyValue& value);
    // A currency taken down to 0.
    void AddRemoval(ResourceId currency);

    // The records of what the grant gives, as the client is told of it.
    const WireArray<Ptr<RewardResponse>>& Responses() const { return _responses; }
    void Apply();

private:
    struct Change {
        ResourceId Currency;
        int32_t Delta = 0;
    };

    void AddDelta(ResourceId currency, int32_t delta);

    Turn& _turn;
    std::vector<Change> _changes;
    WireArray<Ptr<RewardResponse>> _responses = std::vector<Ptr<RewardResponse>>();
};

} // namespace corvane
