/*
 * Turns the server's loot box answer into carousel entries, and stores that conversion in
 * AnswerReaders when the file's statics are initialised.
 */
#include "game/model/economy/chests/open_loot_box_reward.h"

#include "game/ground/connection/session/answer_readers.h"

namespace corvane {
namespace {

const bool readable = [] {
    AnswerReaders::LootBoxRewards = &OpenLootBoxReward::Create;
    return true;
}();

} // namespace

std::vector<Ptr<OpenLootBoxReward>> OpenLootBoxReward::Create(const WireArray<OpenLootBoxRewardWrapper>& rewards) {
    // An absent array counts as empty here, so the dereference in the loop is reached only with at
    // least one box.
    if (OrEmpty(rewards).empty())
        return {Make<OpenLootBoxReward>()};
    std::vector<Ptr<OpenLootBoxReward>> entries;
    for (const OpenLootBoxRewardWrapper& box : *rewards) {
        auto entry = Make<OpenLootBoxReward>();
        const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(box.Rewards, false);
        // A box whose rewards convert to nothing still adds an entry, with a null reward, so three
        // boxes give three entries.
        if (!results.empty())
            entry->_reward = results.front();
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace corvane
