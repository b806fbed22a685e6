#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

#include <string>

namespace corvane {

class ChestConfig;
class ChestQueueConfig;
class Condition;
class IChestQueueManager;
class IItemManager;
class ITimeManager;
class IViewManager;
class Label;
class UI3DController;

struct ChestOfferPresenterParamaters : Object, IPresenterParameters {
    // The presenter config, under whose id the last announced chest start is kept.
    ResourceId Config;
    Ptr<corvane::Condition> Condition;
    ResourceId ChestQueue;
};

// The popup that announces a chest queue's new chest, as its presenter sees it.
class IChestOfferView : public IWindowView {
public:
    Signal<> OpenEvent;

    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetDetailedDescription(const std::string& text) = 0;
    virtual void SetMainItem(AssetId<SceneObject> item, bool isShip) = 0;
    virtual void SetLeftItem(AssetId<SceneObject> item) = 0;
    virtual void SetRightItem(AssetId<SceneObject> item) = 0;
    virtual void SetChest(AssetId<SceneObject> item, bool isShip) = 0;
    virtual void SetPodium(AssetId<SceneObject> item) = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
};

// Shows the announced chest and how long it stays, closes once the chest is gone, and leads to its screen.
class ChestOfferPresenter final : public Object, public IWindowPresenter<IChestOfferView> {
public:
    ChestOfferPresenter(Ref<IItemManager> itemManager, Ref<IChestQueueManager> chestQueueManager,
                        Ref<ITimeManager> timeManager, Ptr<ChestQueueConfig> chestQueue, Ptr<ChestConfig> chest);
    ~ChestOfferPresenter() override;

    void OnOpen(IChestOfferView& view) override;
    void OnClose(IChestOfferView& view) override;

    const Ptr<ChestConfig>& Chest() const { return _chest; }

private:
    void OnSecond();
    void OnOpenClick();
    std::string DetailedText() const;

    Ref<IItemManager> _itemManager;
    Ref<IChestQueueManager> _chestQueueManager;
    Ref<ITimeManager> _timeManager;
    Ptr<ChestQueueConfig> _chestQueue;
    Ptr<ChestConfig> _chest;
    IChestOfferView* _view = nullptr;
};

// Opens the chest offer popup once for each chest start of its queue.
class ChestOfferPresenterFactory final : public Object, public IPresenterFactory<ChestOfferPresenterParamaters> {
public:
    // Two starts closer than this are the same announcement.
    static constexpr int64_t AnnouncedTicks = 36'000'000'000;

    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<ChestOfferPresenterParamaters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<ChestOfferPresenterParamaters>& parameters, bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<ChestOfferPresenterParamaters>&) override {}

private:
    // The queue's current chest when its popup is due now, else none.
    Ptr<ChestConfig> DueChest(const ChestOfferPresenterParamaters& parameters, Ptr<ChestQueueConfig>& queue,
                              DateTime& start) const;

    Ref<IChestQueueManager> _chestQueueManager;
    Ref<IItemManager> _itemManager;
    Ref<ITimeManager> _timeManager;
    Ref<IViewManager> _viewManager;
};

class ChestOfferPresenterConfig final
    : public PresenterConfig<ChestOfferPresenterParamaters, ChestOfferPresenterFactory> {
public:
    // None always holds.
    Ptr<corvane::Condition> Condition;
    ChestQueueConfigLinkSafe ChestQueue;

    static void Describe(Fields<ChestOfferPresenterConfig>& f);

protected:
    Ptr<ChestOfferPresenterParamaters> Parameters() const override;
};

// The chest offer popup: the chest with its main item, ship or drone, on the podium, the description, the main
// item's next step and the time the chest stays.
class ChestOfferView final : public WindowView<IChestOfferView> {
public:
    static void Describe(Fields<ChestOfferView>& f);

    void SetDescription(const std::string& text) override;
    void SetDetailedDescription(const std::string& text) override;
    void SetMainItem(AssetId<SceneObject> item, bool isShip) override;
    void SetLeftItem(AssetId<SceneObject> item) override;
    void SetRightItem(AssetId<SceneObject> item) override;
    void SetChest(AssetId<SceneObject> item, bool isShip) override;
    void SetPodium(AssetId<SceneObject> item) override;
    void SetRemaining(TimeSpan remaining) override;
    void ActionClose() override { WindowView<IChestOfferView>::ActionClose(); }

    void ActionOpen() {
        if (OpenEvent.HasListeners())
            OpenEvent();
    }

    const Ref<Label>& Timer() const { return _timer; }

private:
    Ref<Label> _description;
    Ref<Label> _detailedDescription;
    Ref<UI3DController> _droneItemController;
    Ref<UI3DController> _shipItemController;
    Ref<UI3DController> _leftItemController;
    Ref<UI3DController> _rightItemController;
    Ref<UI3DController> _droneChestController;
    Ref<UI3DController> _shipChestController;
    Ref<UI3DController> _podiumController;
    Ref<Label> _timer;
    std::string _timerFormat;
};

} // namespace corvane
