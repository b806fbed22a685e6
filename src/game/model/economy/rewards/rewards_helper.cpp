/*
 * Prepares rewards for display: merges those that share a group key into one slot each, and builds
 * the two carousel entries of a rewards popup. Both carousels take the same path. The loot becomes
 * a shuffled list of outcomes, the received results become landing objects with their slots, and a
 * presenter made of both goes to the container. The functions keep no state of their own between
 * calls, but the shuffles draw on the current random generator.
 */
#include "game/model/economy/rewards/rewards_helper.h"

#include "base/math/random.h"
#include "base/numbers.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/carousel_reward_presenter.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"

#include <unordered_map>

namespace corvane {

std::vector<RewardsHelper::RewardsGroupData>
RewardsHelper::GroupRewards(const std::vector<Ptr<IRewardObject>>& rewards) {
    std::vector<RewardsGroupData> groups;
    // Maps a key to an index in groups rather than to an element, because push_back may move the
    // elements.
    std::unordered_map<uint32_t, size_t> byKey;
    for (const Ptr<IRewardObject>& reward : rewards) {
        if (!reward)
            continue;
        const uint32_t key = reward->GroupKey();
        // groups.size() is the index that the push_back below will fill, so it must be read before
        // the push. For a known key nothing is inserted and found leads to the earlier group.
        const auto [found, added] = byKey.try_emplace(key, groups.size());
        if (added) {
            groups.push_back({reward, reward->GetSlotData()});
            continue;
        }
        UnislotData& slot = *groups[found->second].SlotData;
        const int32_t count = reward->GetSlotData()->Count;
        // The first count stays raw until a second reward arrives, so its 0 is turned into 1 here.
        // Counts of 0, 0 and 5 under one key give 0, then 1 + 1 = 2, then 7.
        if (slot.Count == 0)
            slot.Count = 1;
        // The sum is made in 64 bits so that it cannot overflow before Saturate brings it back to
        // 32.
        slot.Count = Saturate<int32_t>(int64_t{slot.Count} + (count == 0 ? 1 : count));
    }
    return groups;
}

void RewardsHelper::AddCarousel(const RewardLoot& loot, const RewardResultBase::List& rewards,
                                CommonRewardsContainer& container) {
    std::vector<RewardSlotData> outcomes;
    for (const Ptr<IRewardObject>& reward : loot.GetSimpleRewards())
        if (reward)
            outcomes.push_back({Ptr<Object>(reward), reward->GetSlotData()});
    Random::Current().Shuffle(outcomes);

    // A card that was received lands as its card, not as the item that holds it.
    std::vector<Ptr<Object>> landing;
    // Runs parallel to landing: both branches below push to both lists, so an index means the same
    // result in each.
    std::vector<Ptr<UnislotData>> slots;
    for (const Ptr<RewardResultBase>& result : rewards) {
        if (!result)
            continue;
        const auto item = result.As<RewardResultItem>();
        // Null both for a result that is no item and for an item that is no card; either way the
        // result itself lands.
        if (const Ptr<CardItemConfig> card = item ? item->Item.Load().As<CardItemConfig>() : nullptr) {
            landing.emplace_back(card);
            slots.push_back(card->GetSlotData());
        } else {
            landing.emplace_back(result);
            slots.push_back(result->GetSlotData());
        }
    }
    std::vector<CarouselReward> carousel;
    carousel.emplace_back(landing, slots, nullptr);

    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    // Without the prefab config the entry is added with an empty asset id.
    container.AddRewardView<ICarouselRewardView>(
        prefabs ? prefabs->CarouselReward.Id() : AssetId<SceneObject>(),
        Make<CarouselRewardPresenter>(std::move(carousel), std::move(outcomes)));
}

void RewardsHelper::AddCardCarousel(const RewardLoot& loot, const RewardResultBase::List& rewards,
                                    CommonRewardsContainer& container) {
    std::vector<RewardSlotData> outcomes;
    for (const Ptr<IRewardObject>& reward : loot.GetSimpleRewards())
        if (const auto item = reward.As<RewardItem>())
            if (const Ptr<CardItemConfig> card = item->Config.Load().As<CardItemConfig>())
                outcomes.push_back({Ptr<Object>(card), card->GetSlotDataCarousel()});
    // Only the outcomes are shuffled; the received cards below keep the order of the results.
    Random::Current().Shuffle(outcomes);

    std::vector<Ptr<Object>> cards;
    std::vector<Ptr<UnislotData>> slots;
    for (const Ptr<RewardResultBase>& result : rewards)
        if (const auto item = result.As<RewardResultItem>())
            if (const Ptr<CardItemConfig> card = item->Item.Load().As<CardItemConfig>()) {
                cards.emplace_back(card);
                slots.push_back(card->GetSlotDataCarousel());
            }
    std::vector<CarouselReward> carousel;
    // The carousel slots are also passed by pointer as the third argument, where AddCarousel
    // passes null.
    carousel.emplace_back(cards, slots, &slots);

    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    container.AddRewardView<ICarouselRewardView>(
        prefabs ? prefabs->CardsCarouselItem.Id() : AssetId<SceneObject>(),
        Make<CarouselRewardPresenter>(std::move(carousel), std::move(outcomes)));
}

} // namespace corvane
