/*
 * Works out which reward to display for a quest. GetQuestReward first settles on the main reward
 * or its alternative, then, for daily quests, copies it with CopyReward and adds matching hidden
 * rewards through MergeReward. The copy matters because loaded rewards belong to shared configs.
 */
#include "game/model/quests/quest_helper.h"

#include "base/guid.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"

#include <typeindex>

namespace corvane::QuestHelper {
namespace {

// True only for an item marked Single of which the player has at least one. Without an item
// manager the answer is false, so the main reward stays.
bool OwnsSingle(const RewardItem& reward) {
    const Ptr<ItemConfig> item = reward.Config.Load();
    if (!item || !item->Single)
        return false;
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    return items && items->Count(ConfigId<ItemConfig>(item)) >= 1;
}

// The reward's own wish for an alternative comes first, then the check for an owned single item.
// The result can be null when the alternative does not load.
Ptr<IRewardObject> ShownReward(const Ptr<IRewardObject>& main) {
    if (main->NeedAlternativeReward())
        return main->AlternativeReward.Load();
    if (const auto item = main.As<RewardItem>(); item && item->AlternativeReward && OwnsSingle(*item))
        return main->AlternativeReward.Load();
    return main;
}

} // namespace

Ptr<IRewardObject> GetQuestReward(const IQuestData& quest) {
    const Ptr<IQuestConfig> config = quest.Config();
    const Ptr<IRewardObject> main = config->MainReward.Load();
    if (!main)
        return nullptr;
    const Ptr<IRewardObject> shown = ShownReward(main);
    if (!config->Daily || !config->HiddenRewards || config->HiddenRewards->empty())
        return shown;
    // Items and currencies are the two kinds that CopyReward can copy and MergeReward can add up;
    // others are shown as they are.
    if (!shown || (!shown.Is<RewardItem>() && !shown.Is<RewardCurrency>()))
        return shown;
    // Kinds are compared exactly: a derived currency reward is not merged into a plain one.
    const IRewardObject& shownKind = *shown;
    const std::type_index kind = typeid(shownKind);
    std::vector<Ptr<IRewardObject>> same;
    for (const IRewardObjectLink& link : *config->HiddenRewards)
        if (const Ptr<IRewardObject> hidden = link.Load())
            for (const Ptr<IRewardObject>& simple : hidden->GetSimpleRewards())
                if (const IRewardObject* one = simple.Get(); one && std::type_index(typeid(*one)) == kind)
                    same.push_back(simple);
    if (same.empty())
        return shown;
    const Ptr<IRewardObject> merged = CopyReward(*shown);
    if (!merged)
        return shown;
    // The list was matched by kind alone; MergeReward still compares config ids. A shown 100 of
    // one currency with hidden 50 of the same and 20 of another gives 150.
    for (const Ptr<IRewardObject>& simple : same)
        MergeReward(*merged, *simple);
    return merged;
}

// The casts accept derived classes too, and such a reward comes back as a plain item or currency
// reward. The alternative reward is not carried over.
Ptr<IRewardObject> CopyReward(const IRewardObject& reward) {
    if (const auto* item = dynamic_cast<const RewardItem*>(&reward)) {
        Ptr<RewardItem> copy = ResourceSystem::Create<RewardItem>(Guid::NewGuid().ToString());
        if (!copy)
            copy = Make<RewardItem>();
        copy->Count = item->Count;
        copy->Config = item->Config;
        copy->Level = item->Level;
        copy->LevelShiftMax = item->LevelShiftMax;
        copy->LevelShiftMin = item->LevelShiftMin;
        copy->SetToFreeSlot = item->SetToFreeSlot;
        return copy;
    }
    if (const auto* currency = dynamic_cast<const RewardCurrency*>(&reward)) {
        const auto copy = Make<RewardCurrency>();
        copy->Count = currency->Count;
        copy->Config = currency->Config;
        return copy;
    }
    return nullptr;
}

// Changes the first argument in place, so pass a copy, not a reward loaded from a config. A
// different kind or config id leaves it untouched.
void MergeReward(IRewardObject& reward, const IRewardObject& add) {
    if (auto* item = dynamic_cast<RewardItem*>(&reward)) {
        if (const auto* other = dynamic_cast<const RewardItem*>(&add); other && other->Config.Id() == item->Config.Id())
            item->Count += other->Count;
    } else if (auto* currency = dynamic_cast<RewardCurrency*>(&reward)) {
        if (const auto* other = dynamic_cast<const RewardCurrency*>(&add);
            other && other->Config.Id() == currency->Config.Id())
            currency->Count += other->Count;
    }
}

} // namespace corvane::QuestHelper
