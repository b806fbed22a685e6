#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_presenter_config.h"

#include <string>
#include <vector>

namespace corvane {

class DropRatesItem;
class IRewardObject;
class IViewManager;
class Label;
class RewardLoot;
class UniSlot;

// What a box's drop-rate window shows: the reward's word, and a row for each reward with its chance in percent.
class IBoxDropRatesView : public IWindowView {
public:
    virtual void SetDescription(const std::string& description) = 0;
    virtual void AddDropRatesItem(const RewardSlotData& slotData, const std::string& rate) = 0;
};

class BoxDropRatesPresenterParameters final : public IRewardPresenterParameters {};

// Every entry of a loot, whatever its condition, highest rank first, with two-decimal percentages of the weights.
class BoxDropRatesPresenter final : public AbstractPresenter<IBoxDropRatesView> {
public:
    // An entry with the reward that it gives and its weight.
    struct RewardWeightItem {
        Ptr<IRewardObject> Reward;
        float Weight = 0;
    };

    explicit BoxDropRatesPresenter(Ptr<BoxDropRatesPresenterParameters> parameters)
        : _parameters(std::move(parameters)) {}

protected:
    void DoOpen(IBoxDropRatesView& view) override;
    void DoClose(IBoxDropRatesView&) override {}

private:
    Ptr<BoxDropRatesPresenterParameters> _parameters;
};

class BoxDropRatesPresenterFactory final : public Object,
                                           public ISceneInstant,
                                           public IRewardPresenterFactory<BoxDropRatesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;
    bool Open(AssetId<SceneObject> view, const Ptr<BoxDropRatesPresenterParameters>& parameters) override;

private:
    Ref<IViewManager> _viewManager;
};

// The reward presenter that a box's reward names to show its drop rates.
class BoxDropRatesPresenterConfig final
    : public RewardPresenterConfig<BoxDropRatesPresenterParameters, BoxDropRatesPresenterFactory> {
public:
    SceneObjectLinkSafe Prefab;

    AssetId<SceneObject> ViewPrefab() const override { return Prefab.Id(); }
    static void Describe(Fields<BoxDropRatesPresenterConfig>& f);

protected:
    Ptr<BoxDropRatesPresenterParameters> Parameters() const override { return Make<BoxDropRatesPresenterParameters>(); }
};

class BoxDropRatesView final : public WindowView<IBoxDropRatesView> {
public:
    static void Describe(Fields<BoxDropRatesView>& f);

    void SetDescription(const std::string& description) override;
    void AddDropRatesItem(const RewardSlotData& slotData, const std::string& rate) override;

    const std::vector<Ref<DropRatesItem>>& Items() const { return _items; }

protected:
    void AfterClose() override;

private:
    Ref<Label> _description;
    Ref<SceneObject> _content;
    SceneObjectLink _itemPrefab;
    std::vector<Ref<DropRatesItem>> _items;
};

// A row of the pack popup: the reward shown, its slot and its chance from 0 to 1.
struct PlanePackRatesData {
    Ptr<Object> CurrentObject;
    Ptr<UnislotData> Data;
    float DropRate = 0;
};

// What a pack's drop-rate popup shows: the loot in its own slot, its title and word, and the rates in a grid.
class IPlanePackRatesView : public IWindowView {
public:
    virtual void SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data) = 0;
    virtual void SetRewards(const std::vector<PlanePackRatesData>& rewards) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDescription(const std::string& description) = 0;
};

// The entries of a loot whose conditions hold, their chances rescaled to the total of those; with none, the default.
class PlanePackRatesPresenter final : public Object, public IWindowPresenter<IPlanePackRatesView> {
public:
    explicit PlanePackRatesPresenter(Ptr<RewardLoot> rewardLoot) : _rewardLoot(std::move(rewardLoot)) {}

    void OnOpen(IPlanePackRatesView& view) override;
    void OnClose(IPlanePackRatesView&) override {}

private:
    Ptr<RewardLoot> _rewardLoot;
};

class PlanePackRatesPopup final : public PopupContentView<IPlanePackRatesView> {
public:
    static void Describe(Fields<PlanePackRatesPopup>& f);

    void SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data) override;
    void SetRewards(const std::vector<PlanePackRatesData>& rewards) override;
    void SetTitle(const std::string& title) override;
    void SetDescription(const std::string& description) override;
    void AfterClose() override;

    const std::vector<Ref<DropRatesItem>>& Items() const { return _dropRatesItemList; }

private:
    void Clear();

    Ref<SceneObject> _container;
    Ref<UniSlot> _uniSlot;
    SceneObjectLink _packItem;
    Ref<Label> _descriptionText;
    int32_t _rewardsColCount = 0;
    std::vector<Ref<DropRatesItem>> _dropRatesItemList;
};

} // namespace corvane
