/*
 * Collects entries for the rewards popup and opens it. Each Add method here packs its arguments
 * into the data type of one kind of entry and pairs it with that kind's view from UIPrefabConfig,
 * whose instance must exist by then. ShowRewards hands the gathered list to the window manager.
 */
#include "game/ground/windows/common_rewards_container.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/mechanic_config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

// The entries stay in the container, so a second call shows them again together with those added
// since.
void CommonRewardsContainer::ShowRewards(Action closeCallback, bool queued) const {
    if (_items.empty())
        return;
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    // Without a window manager the callback is dropped too, as for an empty container.
    if (!windows)
        return;
    auto data = Make<CommonRewardsPopupData>();
    data->ItemInfos = _items;
    data->CloseCallback = std::move(closeCallback);
    data->WindowSpawnType = WindowSpawnType;
    windows->OpenWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id(), std::move(data), false, queued);
}

void CommonRewardsContainer::AddPremium(bool isMultiOffer, std::string totalKey) {
    auto data = Make<PremiumRewardsPopupItemData>();
    data->IsMiddleOffer = isMultiOffer;
    data->FullTimeKey = std::move(totalKey);
    Add(UIPrefabConfig::Instance()->PremiumRewardsItem.Id(), std::move(data));
}

void CommonRewardsContainer::AddBuilding(SceneObjectLink prefab, std::string title, std::string beforeText,
                                         std::string afterText, std::string animationName,
                                         int32_t ui3DControllerIndex) {
    auto data = Make<BuildingEvolutionRewardPopupItemData>();
    data->Title = std::move(title);
    data->BeforeAnimationText = std::move(beforeText);
    data->AfterAnimationText = std::move(afterText);
    // This is the model shown inside the entry; the prefab given to Add below is the entry's view.
    data->Prefab = std::move(prefab);
    data->AnimationName = std::move(animationName);
    data->Ui3dControllerIndex = ui3DControllerIndex;
    Add(UIPrefabConfig::Instance()->BuildingRewardsItem.Id(), std::move(data));
}

void CommonRewardsContainer::AddRewardsGroup(std::vector<RewardSlotData> rewards, bool skipAnimations,
                                             bool skipRewardsTable, bool simpleAnimation, bool waitFlyFinish) {
    // Keeps a container that got only empty groups empty, so ShowRewards opens no popup for it.
    if (rewards.empty())
        return;
    auto data = Make<MultiRewardPopupItemData>();
    // Read when the group is added, not when the popup opens.
    data->Title = MechanicConfigBase::Current().DefaultTitle;
    data->RewardResults = std::move(rewards);
    data->SkipAnimations = skipAnimations;
    data->SkipRewardsTable = skipRewardsTable;
    data->SimpleAnimation = simpleAnimation;
    data->WaitFlyFinish = waitFlyFinish;
    Add(UIPrefabConfig::Instance()->MultiRewardsItem.Id(), std::move(data));
}

// The bool from AddTo is discarded, so the caller doesn't learn the outcome. Simple is passed on
// as given, while AddRewards forces it for several rewards.
void CommonRewardsContainerExtensions::Add(CommonRewardsContainer& container, const IRewardPopup& reward, bool simple) {
    reward.AddTo(container, simple);
}

} // namespace corvane
