// How each kind of reward result appears in the rewards popup.

#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

// Adds a group that holds this single result. The entry's data class and the prefab id go
// together, here and in the other AddTo methods, so change them as a pair.
void RewardResultBase::AddGroup(CommonRewardsContainer& container, std::string title, bool simple) const {
    auto data = Make<MultiRewardPopupItemData>();
    data->Title = std::move(title);
    const Ptr<RewardResultBase> self(const_cast<RewardResultBase*>(this));
    data->RewardResults.push_back({self, GetSlotData()});
    data->SkipRewardsTable = true;
    data->SimpleAnimation = simple;
    container.Add(UIPrefabConfig::Instance()->MultiRewardsItem.Id(), std::move(data));
}

bool RewardResultBase::AddTo(CommonRewardsContainer& container, bool simple) const {
    AddGroup(container, "get_reward_popup_title", simple);
    return true;
}

bool RewardResultCarrierShield::AddTo(CommonRewardsContainer& container, bool simple) const {
    AddGroup(container, "CarrierShield_title", simple);
    return true;
}

bool RewardResultTurret::AddTo(CommonRewardsContainer& container, bool simple) const {
    // Alternatives replace the turret's own entry, and only the first is shown. Its AddTo is
    // virtual, so it picks the look of its own kind; a null first adds no entry.
    if (!AlternativeRewards.empty()) {
        if (const Ptr<RewardResultBase>& first = AlternativeRewards.front())
            first->AddTo(container, simple);
        return true;
    }
    AddGroup(container, "turret_title", simple);
    return true;
}

bool RewardResultItem::AddTo(CommonRewardsContainer& container, bool simple) const {
    // An elite item gets the large item entry, which takes no animation flag, so simple is dropped
    // on this path.
    if (IsElite())
        return AddTo(container, EliteType::Default, false);
    return RewardResultBase::AddTo(container, simple);
}

// Chooses the elite look from the kind of item, since not every type suits every kind. An item
// that does not load, or is no mate, ship or ship skin, falls back to the plain group with the
// simple animation.
bool RewardResultItem::AddTo(CommonRewardsContainer& container, corvane::EliteType type, bool showAllAbilities) const {
    const Ptr<ItemConfig> config = Item.Load();
    if (!config)
        return RewardResultBase::AddTo(container, true);
    corvane::EliteType chosen = type;
    if (config->SlotType == ItemSlotType::Mate) {
        chosen = type;
    } else if (config->SlotType == ItemSlotType::Ship) {
        // Only Evolution is kept for a ship: a request for Skin, for example, becomes Default.
        chosen = type == EliteType::Evolution ? EliteType::Evolution : EliteType::Default;
    } else if (config.As<ShipSkinConfig>()) {
        // Skins are known by their config class, not their slot type, and the requested type is
        // ignored. The test runs after the slot types, so those take precedence.
        chosen = EliteType::Skin;
    } else {
        return RewardResultBase::AddTo(container, true);
    }
    auto data = Make<ItemRewardPopupItemData>();
    data->ItemConfig = config;
    data->EliteType = chosen;
    data->ShowAllAbilities = showAllAbilities;
    container.Add(UIPrefabConfig::Instance()->ItemEvolveRewardsItem.Id(), std::move(data));
    return true;
}

bool RewardResultPlatform::AddTo(CommonRewardsContainer& container, bool simple) const {
    auto data = Make<PlatformRewardPopupItemData>();
    data->PlatformReward = Ptr<Object>(const_cast<RewardResultPlatform*>(this));
    // The simple form leaves out the install button; there is no animation flag to set here.
    data->ShowInstallButton = !simple;
    container.Add(UIPrefabConfig::Instance()->PlatformRewardsItem.Id(), std::move(data));
    return true;
}

// Builds the slots in the order of the results and skips null ones, so the group may hold fewer
// entries than the list, or none.
void CommonRewardsContainerExtensions::AddRewardsGroup(CommonRewardsContainer& container,
                                                       const RewardResultBase::List& rewards, bool skipAnimations,
                                                       bool skipRewardsTable, bool simpleAnimation,
                                                       bool waitFlyFinish) {
    std::vector<RewardSlotData> slots;
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (reward)
            slots.push_back({reward, reward->GetSlotData()});
    container.AddRewardsGroup(std::move(slots), skipAnimations, skipRewardsTable, simpleAnimation, waitFlyFinish);
}

} // namespace corvane
