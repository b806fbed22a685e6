#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <vector>

namespace corvane {

class Animator;
class BattleshipRewards;
class WindowBase;
class ButlerManager;
class CarrierManager;
class Condition;
class CurrencyConfig;
class ICurrencyManager;
class ITimeManager;
class ShopItemConfig;

// The butler's building on the carrier as its presenter sees it.
class IButlerBuildingView {
public:
    virtual ~IButlerBuildingView() = default;

    Signal<> OpenEvent;

    virtual void Available() = 0;
    virtual void Unavailable() = 0;
    virtual void Active(TimeSpan remaining) = 0;
    virtual void Inactive() = 0;
    virtual void SetReactor(int32_t index, bool locked) = 0;
    virtual void SetBox(bool value) = 0;
    virtual void SetNotificator(bool value) = 0;
};

class ButlerBuildingPresenter final : public Object {
public:
    ButlerBuildingPresenter(Ref<ButlerManager> butler, Ref<ICurrencyManager> currencies, Ref<CarrierManager> carrier,
                            Ref<ITimeManager> time, Ptr<Condition> available, ConfigId<ShopItemConfig> startItem,
                            ConfigId<CurrencyConfig> currency);
    // From the butler's values in the container.
    static Ptr<ButlerBuildingPresenter> Create();

    void OnOpen(IButlerBuildingView& view);
    void OnClose(IButlerBuildingView& view);
    // The building was tapped.
    void OnOpen();
    void OnCurrencyChange(const Ptr<CurrencyConfig>& currency);
    void OnSecond();
    void OnAvailableChange();

private:
    bool IsAvailable() const;
    bool StartOpen() const;
    void Refresh();

    Ref<ButlerManager> _butler;
    Ref<ICurrencyManager> _currencies;
    Ref<CarrierManager> _carrier;
    Ref<ITimeManager> _time;
    Ptr<Condition> _available;
    Ptr<ShopItemConfig> _startItem;
    ConfigId<CurrencyConfig> _currency;
    Action _availableCallback;
    IButlerBuildingView* _view = nullptr;
};

// The butler's building beside the carrier: whether the butler can be had and works, the time it has left, the
// reactors of the stages that stand, a box when it has gathered one, and a badge when something waits.
class ButlerBuilding final : public Component, public IButlerBuildingView {
public:
    struct Parameter {
        static const AnimatorId BotIsActive;
        static const AnimatorId BotGetBox;
        static const AnimatorId Reactor1;
        static const AnimatorId Reactor2;
        static const AnimatorId Reactor3;
    };

    static void Describe(Fields<ButlerBuilding>& f);

    void ActionOpen();

    void Available() override;
    void Unavailable() override;
    void Active(TimeSpan remaining) override;
    void Inactive() override;
    void SetReactor(int32_t index, bool locked) override;
    void SetBox(bool value) override;
    void SetNotificator(bool value) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBool(const AnimatorId& id, bool value);
    void OnWindowOpened(WindowBase& window);
    void ShowVisuals();

    std::vector<Ref<SceneObject>> _unavailableVisual;
    std::vector<Ref<SceneObject>> _availableVisual;
    // The building's plate belongs to the base menu, as the carrier's other plates do: a screen that brings the
    // camera close, as the stages' editors do, would find it in its way, and it leads nowhere from there.
    std::vector<Ref<SceneObject>> _menuVisual;
    Ref<Animator> _animator;
    TimerPanel _timer;
    SoundEventsChainLink _soundPressed;
    Ref<BattleshipRewards> _rewards;
    Ref<SceneObject> _notificator;

    Ptr<ButlerBuildingPresenter> _presenter;
    bool _available = false;
    bool _wasActive = false;
};

} // namespace corvane
