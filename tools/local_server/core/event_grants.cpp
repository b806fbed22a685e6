/*
 * Collects the parts of a grant and then carries them out together. Rewards go into the deferred
 * grant as they are added, while currency, item and limit changes wait in lists until Apply. The
 * records for the client build up alongside, so a caller can read Responses before Apply.
 */
#include "local_server/core/event_grants.h"

#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/limits/limits.h"

namespace corvane {

void EventGrants::AddRewards(const std::vector<IRewardObjectLinkSafe>& rewards) {
    for (const IRewardObjectLinkSafe& link : rewards)
        AddReward(link.Load());
}

void EventGrants::AddRewards(const std::vector<IRewardObjectLink>& rewards) {
    for (const IRewardObjectLink& link : rewards)
        AddReward(link.Load());
}

void EventGrants::AddReward(const Ptr<IRewardObject>& reward) {
    if (!reward)
        return;
    // One reward may add several records, so only those past the old size are copied: growing from
    // 3 to 5 copies indexes 3 and 4.
    const size_t from = _rewards.Records().size();
    _rewards.Add(*reward);
    for (size_t i = from; i < _rewards.Records().size(); ++i)
        _responses->push_back(_rewards.Records()[i]);
}

void EventGrants::AddSetting(const CurrencyValue& value) {
    const int32_t count = Wallet::Count(_turn, value.Currency);
    if (value.OnlyAdd && count >= value.Value)
        return;
    // Holding 4 with a value of 10 plans +6; holding 15 plans -5, unless OnlyAdd has returned
    // above.
    AddDelta(value.Currency, value.Value - count);
}

void EventGrants::AddRemoval(ResourceId currency) {
    AddDelta(currency, -Wallet::Count(_turn, currency));
}

// Counted now, so that pieces that the same grant gives stay.
void EventGrants::AddItemRemoval(ResourceId item) {
    if (const int32_t count = Inventory::Count(_turn.Me().Model(), item); count > 0)
        _itemRemovals.push_back({item, count});
}

void EventGrants::AddLimitReset(ResourceId limit) {
    _limitResets.push_back(limit);
}

void EventGrants::AddDelta(ResourceId currency, int32_t delta) {
    if (delta == 0)
        return;
    _changes.push_back({currency, delta});
    // A loss is planned too, but gets no record.
    if (delta > 0) {
        const auto response = Make<CurrencyRewardResponse>();
        response->Config = currency;
        response->Delta = delta;
        _responses->push_back(response);
    }
}

void EventGrants::Apply() {
    _rewards.Release();
    for (const Change& change : _changes)
        Wallet::Change(_turn, change.Currency, change.Delta);
    // Emptied so that a second Apply does not repeat the changes.
    _changes.clear();
    // Here Currency holds the item's id, and Delta the positive count to take.
    for (const Change& removal : _itemRemovals)
        Inventory::Take(_turn, removal.Currency, removal.Delta);
    _itemRemovals.clear();
    for (const ResourceId limit : _limitResets)
        Limits::Reset(_turn, limit);
    _limitResets.clear();
}

} // namespace corvane
