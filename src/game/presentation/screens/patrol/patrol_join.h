#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

#include <string>
#include <vector>

namespace corvane {

class IModeManager;
class IShipManager;
class ITimeManager;
class ITurretManager;
class IViewManager;
class IWindowManager;
class Label;
class ModeConfig;
class PatrolLeague;
class PatrolModeData;
class RectTransform;
class ShipConfig;

// What the join screen's presenter sees of it.
class IPatrolJoinView : public IWindowView {
public:
    Signal<> NotifyEvent;
    Signal<> RulesEvent;
    Signal<> ShopEvent;
    Signal<> ShipEvent;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetTime(const std::string& remaining) = 0;
    virtual void SetRewards(const std::vector<IRewardObjectLinkSafe>& rewards) = 0;
};

struct PatrolJoinPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> ModeConfig;
    ConfigId<ShipConfig> DemoShip;
    ConfigId<AbstractPresenterConfig> RulesPresenter;
};

// Between two runs of the patrol: the time to the next, the top rewards of the league that the player would join,
// and the ways to the rules, the store, the notifications and the demo ship. Once the patrol runs the screen gives
// way to the patrol window.
class PatrolJoinPresenter final : public AbstractPresenter<IPatrolJoinView> {
public:
    struct Services {
        Ref<ITimeManager> Time;
        Ref<IWindowManager> Windows;
        Ref<IShipManager> Ships;
        Ref<ITurretManager> Turrets;
    };

    PatrolJoinPresenter(Services services, Ref<PatrolModeData> mode, Ptr<PatrolJoinPresenterParameters> parameters);

    // The league that the player would join now: the last whose entry the best ship's rank and the core level meet.
    Ptr<PatrolLeague> PredictLeague() const;

protected:
    void DoOpen(IPatrolJoinView& view) override;
    void DoClose(IPatrolJoinView& view) override;

private:
    void OnSecond();
    void Notify();
    void RulesOpen();
    void ShopOpen();
    void OnShip();

    Services _services;
    Ref<PatrolModeData> _mode;
    Ptr<PatrolJoinPresenterParameters> _parameters;
    // From a league request to its answer: no second one goes out meanwhile, so the window opens once.
    bool _waitingInfo = false;
};

class PatrolJoinPresenterFactory final : public Object, public IPresenterFactory<PatrolJoinPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PatrolJoinPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolJoinPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<ITimeManager> _timeManager;
    Ref<IModeManager> _modeManager;
    Ref<IWindowManager> _windowManager;
    Ref<IShipManager> _shipManager;
    Ref<ITurretManager> _turretManager;
};

class PatrolJoinPresenterConfig final
    : public PresenterConfig<PatrolJoinPresenterParameters, PatrolJoinPresenterFactory> {
public:
    ModeConfigLinkSafe ModeConfig;
    PresenterConfigLinkSafe RulesPresenter;
    ShipConfigLinkSafe DemoShip;

    static void Describe(Fields<PatrolJoinPresenterConfig>& f);

protected:
    Ptr<PatrolJoinPresenterParameters> Parameters() const override;
};

class PatrolJoinView final : public ScreenView<IPatrolJoinView> {
public:
    static void Describe(Fields<PatrolJoinView>& f);

    void SetTitle(const std::string& title) override;
    void SetTime(const std::string& remaining) override;
    void SetRewards(const std::vector<IRewardObjectLinkSafe>& rewards) override;

    void ActionOnShopClick() { ShopEvent(); }
    void ActionOnRulesClick() { RulesEvent(); }
    void ActionOnNotifyClick() { NotifyEvent(); }
    void ActionOnShipClick() { ShipEvent(); }

    const Ref<Label>& TimeText() const { return _timeText; }
    const std::vector<Ref<SceneObject>>& RewardSlots() const { return _rewardSlots; }

protected:
    void AfterClose() override;

private:
    Ref<Label> _title;
    Ref<Label> _timeText;
    std::string _timeToStart;
    SceneObjectLinkSafe _rewardSlot;
    Ref<RectTransform> _rewardContainer;
    std::vector<Ref<SceneObject>> _rewardSlots;
};

} // namespace corvane
