#pragma once

#include "base/callback.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_data.h"

#include <string>
#include <vector>

namespace corvane {

class AbilityConfig;
class ItemConfig;
class SceneObject;

// The data of one entry of the rewards popup. Each kind of entry has its own.
class IRewardPopupData : public Object {};

// What a presenter may ask of the entry view that it drives.
class IRewardPopupView {
public:
    virtual ~IRewardPopupView() = default;
    virtual void ActionClose() = 0;
};

// A presenter that drives an entry view of the rewards popup.
template <class TView>
class IRewardPopupPresenter : public Object {
public:
    virtual void OnOpen(TView& view) = 0;
    virtual void OnClose(TView& view) = 0;
};

// The data of an entry whose view a presenter drives.
template <class TView>
class RewardPopupViewData final : public IRewardPopupData {
public:
    Ptr<IRewardPopupPresenter<TView>> Presenter;
};

// The entry that shows a group of rewards, and optionally abilities, in slots.
class MultiRewardPopupItemData final : public IRewardPopupData {
public:
    std::string Title; // A key.
    std::vector<RewardSlotData> RewardResults;
    std::vector<Ptr<AbilityConfig>> AbilityRewards;
    std::vector<Ptr<AbilityConfig>> LabAbilityRewards;
    std::vector<Ptr<Object>> FakeRewards; // Reward configs, shown without being granted.
    bool SkipAnimations = false;
    // No table of the rewards' sum.
    bool SkipRewardsTable = false;
    bool SimpleAnimation = false;
    // A tap waits for the flying currency instead of cutting it short.
    bool WaitFlyFinish = false;
};

// The entry that tells of a new or improved building, around its animated model.
class BuildingEvolutionRewardPopupItemData final : public IRewardPopupData {
public:
    std::string Title;
    std::string BeforeAnimationText;
    std::string AfterAnimationText;
    SceneObjectLink Prefab;
    std::string AnimationName;
    int32_t Ui3dControllerIndex = 0;
};

// The entry that tells of premium time.
class PremiumRewardsPopupItemData final : public IRewardPopupData {
public:
    bool IsMiddleOffer = false;
    std::string FullTimeKey;
};

// The kind of elite item popup.
enum class EliteType : int32_t { Default = 0, Evolution = 1, Craft = 2, Skin = 3 };
CORVANE_ENUM(EliteType, Default, Evolution, Craft, Skin)

// The entry that presents a drone, a ship or a ship skin alone.
class ItemRewardPopupItemData final : public IRewardPopupData {
public:
    Ptr<corvane::ItemConfig> ItemConfig;
    corvane::EliteType EliteType = EliteType::Default;
    // Every ability up to the item's rank, not only the new ones.
    bool ShowAllAbilities = false;
};

// The entry that presents a platform for the carrier.
class PlatformRewardPopupItemData final : public IRewardPopupData {
public:
    Ptr<Object> PlatformReward; // The platform's reward result.
    bool ShowInstallButton = false;
};

// The entry that shows the rewards of a doubled offer, each result holding its paid and its free half together.
class DoubleRewardPopupItemData final : public IRewardPopupData {
public:
    std::vector<Ptr<Object>> Rewards; // Reward results.
};

// The entry that follows a core evolution.
class CoreImprovementsRewardPopupItemData final : public IRewardPopupData {
public:
    std::string Title; // A key.
    int32_t CoreLevel = 0;
};

// What the rewards popup shows, one entry at a time in the order added. The caller owns it; each ShowRewards opens a
// popup of its own with a copy of the entries.
class CommonRewardsContainer final : public Object {
public:
    struct ItemInfo {
        AssetId<SceneObject> Prefab; // The entry's view.
        Ptr<IRewardPopupData> PopupData;
    };

    corvane::WindowSpawnType WindowSpawnType = WindowSpawnType::None;

    void Add(AssetId<SceneObject> prefab, Ptr<IRewardPopupData> data) { _items.push_back({prefab, std::move(data)}); }
    const std::vector<ItemInfo>& Items() const { return _items; }

    // Opens the popup with the entries so far. An empty container opens nothing, and never calls back; the callback
    // runs as the popup begins to close after its last entry.
    void ShowRewards(Action closeCallback = {}, bool queued = false) const;

    // A view that the presenter drives.
    template <class TView>
    void AddRewardView(AssetId<SceneObject> prefab, Ptr<IRewardPopupPresenter<TView>> presenter) {
        auto data = Make<RewardPopupViewData<TView>>();
        data->Presenter = std::move(presenter);
        Add(prefab, std::move(data));
    }
    void AddPremium(bool isMultiOffer, std::string totalKey);
    void AddBuilding(SceneObjectLink prefab, std::string title, std::string beforeText, std::string afterText,
                     std::string animationName, int32_t ui3DControllerIndex);
    // Nothing for no rewards.
    void AddRewardsGroup(std::vector<RewardSlotData> rewards, bool skipAnimations = false,
                         bool skipRewardsTable = false, bool simpleAnimation = false, bool waitFlyFinish = false);

private:
    std::vector<ItemInfo> _items;
};

// The popup's window data.
class CommonRewardsPopupData final : public WindowData {
public:
    std::vector<CommonRewardsContainer::ItemInfo> ItemInfos;
    Action CloseCallback;
};

// A thing that knows how the rewards popup shows it.
class IRewardPopup {
public:
    virtual ~IRewardPopup() = default;
    virtual bool AddTo(CommonRewardsContainer& container, bool simple) const = 0;
};

namespace CommonRewardsContainerExtensions {
void Add(CommonRewardsContainer& container, const IRewardPopup& reward, bool simple);
// Several rewards always take the simple form.
template <class T>
void AddRewards(CommonRewardsContainer& container, const std::vector<Ptr<T>>& rewards, bool simple) {
    const bool effective = simple || rewards.size() > 1;
    for (const Ptr<T>& reward : rewards)
        if (reward)
            reward->AddTo(container, effective);
}
} // namespace CommonRewardsContainerExtensions

} // namespace corvane
