#pragma once

#include "base/token.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <vector>

namespace corvane {

class ButtonController;
class ComplexityModifierBaseConfig;
class CurrencyConfig;
class IBattlePassManager;
class IGameEventManager;
class ILimitManager;
class IModeManager;
class IRuleData;
class IRuleManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class Image;
class Label;
class ShopItemConfigPrice;
class UniSlot;
class UniversalEventModeData;

// One entry of the missions list as its presenter sees it.
class IUniversalEventMissionView {
public:
    virtual ~IUniversalEventMissionView() = default;

    Signal<> PlayEvent;

    virtual void SetMissionName(const std::string& missionName) = 0;
    virtual void SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) = 0;
    virtual void SetRewards(const std::vector<IRewardObjectLink>& rewards) = 0;
    virtual void SetCompleted(bool completed) = 0;
    virtual void SetAvailable(bool value) = 0;
};

// The missions list as its presenter sees it.
class IUniversalEventMissionsView : public IWindowView {
public:
    Signal<int32_t> PlayEvent;
    Signal<> RerollEvent;

    virtual void SetNewMissionsRemaining(TimeSpan remaining) = 0;
    // Null past the template's entries.
    virtual IUniversalEventMissionView* GetMissionView(int32_t index) = 0;
    virtual void StartReroll() = 0;
    virtual void FinishReroll() = 0;
    virtual void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool available) = 0;
    virtual void SetRerollFree(bool available) = 0;
};

struct UniversalEventMissionsPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> ModeConfig;
    // Opened instead while the pass's stage is not running.
    ConfigId<AbstractPresenterConfig> BattlePassPresenter;
};

// The day's missions of the universal event, or its tutorial's one after another; the timer to the next day; and the
// reroll of the day's missions, free the first time after the tutorial and then at the prices of the day's rerolls.
class UniversalEventMissionsPresenter final : public AbstractPresenter<IUniversalEventMissionsView> {
public:
    UniversalEventMissionsPresenter(Ref<ITimeManager> time, Ref<IShopManager> shop, Ref<ILimitManager> limits,
                                    Ref<UniversalEventModeData> mode, ConfigId<AbstractPresenterConfig> tutorial,
                                    Ref<IRuleData> rule);

    bool IsPointAllowed(int32_t number) const;
    Ptr<ShopItemConfigPrice> GetRerollPrice() const;
    bool IsRerollAvailable() const;

protected:
    void DoOpen(IUniversalEventMissionsView& view) override;
    void DoClose(IUniversalEventMissionsView& view) override;

private:
    void SyncData();
    void UpdateView();
    void UpdateRemaining();
    void UpdateRerollPrice();
    void OnReroll();
    void OnPlay(int32_t number);
    void OnMissionsRuleChanged();

    Ref<ITimeManager> _timeManager;
    Ref<IShopManager> _shopManager;
    Ref<ILimitManager> _limitManager;
    Ref<UniversalEventModeData> _mode;
    ConfigId<AbstractPresenterConfig> _tutorialPresenter;
    Ref<IRuleData> _rule;
    bool _rerolling = false; // A reroll is asked for and not yet answered.
    Token _second;
    Token _modeChanged;
    Token _tutorialChanged;
    Token _periodChanged;
    Token _ruleChanged;
};

class UniversalEventMissionsPresenterFactory final
    : public Object,
      public IPresenterFactory<UniversalEventMissionsPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<UniversalEventMissionsPresenterParameters>&) override {
        return prefab.Valid();
    }
    bool Open(PrefabId prefab, const Ptr<UniversalEventMissionsPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IBattlePassManager> _battlePassManager;
    Ref<IRuleManager> _ruleManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IModeManager> _modeManager;
    Ref<ITimeManager> _timeManager;
    Ref<IShopManager> _shopManager;
    Ref<ILimitManager> _limitManager;
    Ref<IViewManager> _viewManager;
};

class UniversalEventMissionsPresenterConfig final
    : public PresenterConfig<UniversalEventMissionsPresenterParameters, UniversalEventMissionsPresenterFactory> {
public:
    ModeConfigLinkSafe ModeConfig;
    PresenterConfigLinkSafe BattlePassPresenter;

    static void Describe(Fields<UniversalEventMissionsPresenterConfig>& f);

protected:
    Ptr<UniversalEventMissionsPresenterParameters> Parameters() const override;
};

// One entry: the mission's modifier as its name and icon, its first reward, and play or its completed mark.
class UniversalEventMissionView final : public Component, public IUniversalEventMissionView {
public:
    static void Describe(Fields<UniversalEventMissionView>& f);

    void ActionPlay() { PlayEvent(); }

    void SetMissionName(const std::string& missionName) override;
    void SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) override;
    void SetRewards(const std::vector<IRewardObjectLink>& rewards) override;
    void SetCompleted(bool completed) override;
    void SetAvailable(bool value) override;

private:
    Ref<Label> _number;
    Ref<Image> _modifier;
    Ref<SceneObject> _modifierGroup;
    Ref<UniSlot> _reward;
    std::vector<Ref<SceneObject>> _playItems;
    std::vector<Ref<SceneObject>> _completedItems;
    Ref<ButtonController> _button;
};

// The screen. Each entry's play control calls ActionPlay with the entry's point number.
class UniversalEventMissionsScreen final : public ScreenView<IUniversalEventMissionsView> {
public:
    static void Describe(Fields<UniversalEventMissionsScreen>& f);

    void ActionPlay(int32_t number) { PlayEvent(number); }
    void ActionReroll() { RerollEvent(); }

    void SetNewMissionsRemaining(TimeSpan remaining) override;
    IUniversalEventMissionView* GetMissionView(int32_t index) override;
    void StartReroll() override;
    void FinishReroll() override;
    void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool available) override;
    void SetRerollFree(bool available) override;

protected:
    void BeforeOpen() override;

private:
    Ref<ButtonController> _rerollButton;
    std::string _rerollText;
    TimerPanel _newMissonsTimer;
    std::vector<Ref<UniversalEventMissionView>> _missionViews;
};

} // namespace corvane
