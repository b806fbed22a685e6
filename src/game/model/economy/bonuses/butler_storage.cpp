/*
 * Keeps a small local archive of collected rewards, grouped by day and owned by one player, along
 * with the time of the last box. Adding rewards prunes dead days, finds or opens the day's group,
 * merges the amounts and saves. Reading turns the stored ids back into reward results and leaves
 * out those whose configs no longer load. The box time sits beside the archive but is not tied to
 * a player.
 */
#include "game/model/economy/bonuses/butler_storage.h"

#include "game/ground/app/runner.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {
namespace {

// A wipe of the player's local files empties the archive too.
const bool clearedWithTheOthers = [] {
    // Runs during static initialization; the constant exists only to make this registration
    // happen.
    Runner::ClearOtherStorages.push_back(&ButlerStorage::ClearStorageFile);
    return true;
}();

// Only items and currencies can exist, so an entry of any other type read from storage is treated
// as missing.
bool Exists(const ButlerStorage::Reward& reward) {
    if (reward.Type == ButlerStorage::RewardType::Item)
        return ConfigId<ItemConfig>(reward.ResourceId).Load() != nullptr;
    if (reward.Type == ButlerStorage::RewardType::Currency)
        return ConfigId<CurrencyConfig>(reward.ResourceId).Load() != nullptr;
    return false;
}

RewardResultBase::List LoadGroup(const std::vector<ButlerStorage::Reward>& rewards) {
    RewardResultBase::List results;
    for (const ButlerStorage::Reward& reward : rewards) {
        if (reward.Count == 0 || reward.ResourceId == 0 || !Exists(reward))
            continue;
        if (reward.Type == ButlerStorage::RewardType::Item)
            results.push_back(Make<RewardResultItem>(ConfigId<ItemConfig>(reward.ResourceId), reward.Count,
                                                     std::vector<ConfigId<IRewardObject>>()));
        else
            results.push_back(Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(reward.ResourceId), reward.Count,
                                                         std::vector<ConfigId<IRewardObject>>()));
    }
    return results;
}

// Matches on type as well as id, since an item and a currency are separate entries even with equal
// ids. Storing 5 and then 7 of one currency leaves a single entry of 12.
void AddTo(std::vector<ButlerStorage::Reward>& stored, ButlerStorage::RewardType type, uint32_t id, int32_t count) {
    for (ButlerStorage::Reward& reward : stored)
        if (reward.Type == type && reward.ResourceId == id) {
            reward.Count += count;
            return;
        }
    stored.push_back({type, id, count});
}

} // namespace

void ButlerStorage::Reward::Describe(Fields<Reward>& f) {
    f("Type", &Reward::Type);
    f("ResourceId", &Reward::ResourceId);
    f("Count", &Reward::Count);
}

void ButlerStorage::RewardGroup::Describe(Fields<RewardGroup>& f) {
    f("Date", &RewardGroup::Date);
    f("Rewards", &RewardGroup::Rewards);
}

void ButlerStorage::Describe(Fields<ButlerStorage>& f) {
    f("_playerId", &ButlerStorage::_playerId);
    f("_getBoxTime", &ButlerStorage::_getBoxTime);
    f("_rewards", &ButlerStorage::_rewards);
}

// Looks only at whether groups are stored, not at their configs, so it can be false while
// GetRewards returns nothing.
bool ButlerStorage::IsEmpty(int32_t playerId) {
    const Ptr<ButlerStorage> storage = Instance();
    return storage->_playerId != playerId || storage->_rewards.empty();
}

DateTime ButlerStorage::BoxTime() {
    return Instance()->_getBoxTime;
}

void ButlerStorage::SetBoxTime(DateTime time) {
    const Ptr<ButlerStorage> storage = Instance();
    storage->_getBoxTime = time;
    storage->Apply();
}

std::vector<std::pair<DateTime, RewardResultBase::List>> ButlerStorage::GetRewards(int32_t playerId) {
    std::vector<std::pair<DateTime, RewardResultBase::List>> groups;
    const Ptr<ButlerStorage> storage = Instance();
    // Another player's archive is hidden here but not deleted; that happens only when rewards are
    // added.
    if (storage->_playerId != playerId)
        return groups;
    for (const RewardGroup& group : storage->_rewards) {
        // Also covers a group whose optional list is absent, which makes the dereference below
        // valid.
        if (OrEmpty(group.Rewards).empty())
            continue;
        RewardResultBase::List results = LoadGroup(*group.Rewards);
        if (!results.empty())
            groups.emplace_back(group.Date, std::move(results));
    }
    return groups;
}

void ButlerStorage::AddRewards(int32_t playerId, DateTime date, const RewardResultBase::List& rewards) {
    // A day with nothing to keep would only push a real one out.
    if (std::ranges::none_of(rewards, [](const Ptr<RewardResultBase>& result) {
            return result.Is<RewardResultCurrency>() || result.Is<RewardResultItem>();
        }))
        return;
    const Ptr<ButlerStorage> storage = Instance();
    // The groups carry no player id of their own, so the old ones must go before the new owner's
    // rewards are mixed in.
    if (storage->_playerId != playerId)
        storage->_rewards.clear();
    // Days with nothing left to show are dropped before the capacity is applied, so they cannot
    // take the place of a day that still has rewards.
    std::erase_if(storage->_rewards, [](const RewardGroup& group) {
        return std::ranges::none_of(OrEmpty(group.Rewards),
                                    [](const Reward& reward) { return reward.Count > 0 && Exists(reward); });
    });
    // Matches the date exactly, so callers must pass the same value all day for collections to be
    // summed in one group.
    auto group = std::ranges::find(storage->_rewards, date, &RewardGroup::Date);
    if (group == storage->_rewards.end()) {
        storage->_rewards.push_back({date, std::vector<Reward>()});
        // New days are appended, so the front is the earliest added: with a capacity of 10, an
        // eleventh day removes the first.
        while (storage->_rewards.size() > Capacity)
            storage->_rewards.erase(storage->_rewards.begin());
        // Appending and erasing invalidate the iterator, so it is taken again; the new group is
        // last.
        group = storage->_rewards.end() - 1;
    }
    if (!group->Rewards)
        group->Rewards.emplace();
    std::vector<Reward>& stored = *group->Rewards;
    for (const Ptr<RewardResultBase>& result : rewards) {
        if (const auto currency = result.As<RewardResultCurrency>())
            AddTo(stored, RewardType::Currency, currency->Config.Id, currency->Value);
        else if (const auto item = result.As<RewardResultItem>())
            AddTo(stored, RewardType::Item, item->Item.Id, item->Count);
    }
    storage->_playerId = playerId;
    // Saves the new owner, the pruning and the added amounts together.
    storage->Apply();
}

} // namespace corvane
