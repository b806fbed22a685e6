/*
 * Answers questions about rewards that carry VIP extras by looking at the first extra alone. Both
 * reward kinds are reduced to one FirstEntry, which the level, count and collect checks share. The
 * entry borrows its condition pointer from the reward, so it is used only within a call.
 */
#include "game/presentation/screens/daily/vip_reward_utility.h"

#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {
namespace {

// The first extra's condition and count, of either kind.
struct FirstEntry {
    const Condition* Condition = nullptr;
    int32_t VipCount = 0;
    bool Present = false;
};

// A template because the two reward kinds hold entries of different types that share the Condition
// and VipCount fields.
template <class T>
FirstEntry EntryOf(const std::vector<Ptr<T>>& entries) {
    if (entries.empty() || !entries.front())
        return {};
    return {entries.front()->Condition.Get(), entries.front()->VipCount, true};
}

// A null reward needs no check of its own: dynamic_cast gives null for it and the empty entry is
// returned.
FirstEntry First(const IRewardObject* reward) {
    if (const auto* currency = dynamic_cast<const RewardCurrencyVip*>(reward))
        return EntryOf(currency->VipRewards);
    if (const auto* item = dynamic_cast<const RewardItemVip*>(reward))
        return EntryOf(item->VipRewards);
    return {};
}

} // namespace

// Goes by the reward's type alone, so a VIP reward with no extras still counts, with level and
// count 0.
bool VipRewardUtility::IsVip(const IRewardObject* reward) {
    return dynamic_cast<const RewardCurrencyVip*>(reward) || dynamic_cast<const RewardItemVip*>(reward);
}

// A highest excluded level of 2 gives 3. Leaving out INT32_MAX also keeps the addition from
// overflowing.
int32_t VipRewardUtility::GetMaxVipLevel(const IRewardObject* reward) {
    const FirstEntry entry = First(reward);
    if (!entry.Condition || !entry.Condition->PlayerConditions || entry.Condition->PlayerConditions->empty())
        return 0;
    const Ptr<PlayerCondition>& player = entry.Condition->PlayerConditions->front();
    // A level bound of "any" has no level above it.
    return player && player->MaxVipLevel < INT32_MAX ? player->MaxVipLevel + 1 : 0;
}

int32_t VipRewardUtility::GetVipCount(const IRewardObject* reward) {
    return First(reward).VipCount;
}

bool VipRewardUtility::CanCollectVip(const IRewardObject* reward) {
    const FirstEntry entry = First(reward);
    // Present tells a reward without an extra, which fails, from an extra without a condition,
    // which passes.
    if (!entry.Present)
        return false;
    // An entry without a condition holds, as it does for the slot's extra.
    return !entry.Condition || entry.Condition->Check();
}

} // namespace corvane
