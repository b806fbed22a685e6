/*
 * Turns configs, rewards and reward results into objects that describe what to show. Configs
 * become fresh ship, mate or item data under stub ids; whatever has no such form comes back as it
 * is. The result type therefore varies, and callers must test for it. Plain rewards pass through
 * GetItemData, while reward results build their data here from the player's own level and rank.
 */
#include "game/presentation/kit/utility/stub_item.h"

#include "game/ground/app/app_controller.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/discount_config.h"

namespace corvane {
namespace {

ItemId IdOf(StubItemId id) {
    return ItemId(static_cast<int64_t>(id));
}

// Matches the very class and not its subclasses, unlike the As casts used elsewhere here.
template <class T>
bool IsExactly(const Object& object) {
    return typeid(object) == typeid(T);
}

} // namespace

// A ship takes the level but not the count, and a config that fits no branch is returned itself,
// without either.
Ptr<Object> StubItem::GetItemData(const Ptr<Object>& config, int32_t level, int32_t count) {
    if (!config)
        return nullptr;
    const Object& record = *config;
    if (IsExactly<ShipConfig>(record)) {
        const auto ship = Make<ShipData>(config.As<ShipConfig>(), false);
        ship->SetLevel(level);
        return ship;
    }
    if (const Ptr<MateConfig> mate = config.As<MateConfig>()) {
        const auto item = Make<ItemData>(IdOf(StubItemId::Default), mate, count);
        item->Level = level;
        return Make<MateData>(item);
    }
    if (config.As<EvolutionCardConfig>() || config.As<DiscountConfig>() || config.As<ShipSkinConfig>()) {
        const auto item = Make<ItemData>(IdOf(StubItemId::Default), config.As<ItemConfig>(), count);
        item->Level = level;
        return item;
    }
    return config;
}

Ptr<Object> StubItem::GetObjectFromReward(const Ptr<IRewardObject>& rewardObject, bool skipAlternative) {
    Ptr<IRewardObject> reward = rewardObject;
    // The swap happens once: the alternative is not asked whether it needs an alternative of its
    // own.
    if (reward && !skipAlternative && reward->NeedAlternativeReward())
        reward = reward->AlternativeReward.Load();
    if (const Ptr<RewardItem> item = reward.As<RewardItem>())
        return GetItemData(item->Config.Load(), item->Level, item->Count);
    return reward;
}

// Works through the result kinds from special to general. Where a config cannot be loaded, the
// result itself is returned so that there is still something to show.
Ptr<Object> StubItem::GetObjectFromReward(const Ptr<RewardResultBase>& rewardObject) {
    if (!rewardObject)
        return nullptr;
    if (rewardObject.As<RewardResultCurrency>() || rewardObject.As<RewardResultStar>())
        return rewardObject;
    // The last source stands for the whole shield reward; without sources there is nothing to show
    // and the result is null.
    if (const Ptr<RewardResultCarrierShield> shield = rewardObject.As<RewardResultCarrierShield>())
        return shield->Sources.empty() ? nullptr : Ptr<Object>(shield->Sources.back().Load());
    // Prefers the turret's config, then the first alternative reward, then the result itself.
    if (const Ptr<RewardResultTurret> turret = rewardObject.As<RewardResultTurret>()) {
        if (const Ptr<TurretConfig> config = turret->Turret.Load())
            return config;
        if (!turret->AlternativeRewards.empty())
            return turret->AlternativeRewards.front();
        return rewardObject;
    }
    const Ptr<RewardResultItem> result = rewardObject.As<RewardResultItem>();
    if (!result)
        return rewardObject;
    const Ptr<ItemConfig> config = result->Item.Load();
    if (!config)
        return rewardObject;
    // An item that the player does not hold yet shows at level 0 and its lowest rank.
    const Ptr<ItemData> owned = AppController::Item()->Item(result->Item);
    const int32_t level = owned ? owned->Level : 0;
    const Rank rank = owned ? owned->Rank : config->MinRank();
    // The count is the amount in this reward, not what the player holds.
    if (config->SlotType == ItemSlotType::Mate) {
        const auto item = Make<ItemData>(IdOf(StubItemId::Reward), config, result->Count);
        item->Level = level;
        return Make<MateData>(item);
    }
    if (config->SlotType == ItemSlotType::Ship) {
        // An item in the ship slot whose config is no ShipConfig falls through to the plain item
        // data below.
        if (const Ptr<ShipConfig> shipConfig = config.As<ShipConfig>()) {
            const auto ship = Make<ShipData>(shipConfig, false);
            ship->SetLevel(level);
            ship->SetRank(rank);
            return ship;
        }
    }
    // Level shift and experience come from the held item, or are zero without one, so the stub
    // matches the player's copy in all but id and count.
    return Make<ItemData>(IdOf(StubItemId::Reward), config, rank, result->Count, level,
                          owned ? owned->LevelShift : 0.0f, owned ? owned->Experience : 0);
}

} // namespace corvane
