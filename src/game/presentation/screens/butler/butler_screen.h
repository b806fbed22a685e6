/*
 * Declares the butler screen in three parts: the IButlerView interface, the presenter that decides
 * what to show, and the ButlerScreen view that draws it. The factory gathers the managers and
 * config ids, builds the presenter and opens the screen with it. State flows down through the
 * interface's virtual methods, and taps come back up through its signals, which the presenter
 * listens to between OnOpen and OnClose.
 */
#pragma once

#include "base/date_time.h"
#include "base/math/color.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButlerManager;
class ButtonController;
class CurrencyConfig;
class ICurrencyManager;
class Image;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Label;
class Material;
class ProgressBlock;
class TimePrint;

// The butler screen as its presenter sees it.
class IButlerView : public IWindowView {
public:
    Signal<> RefuelEvent;
    Signal<> CollectEvent;
    Signal<> ArchiveEvent;
    Signal<> OpenLaboratoryEvent;
    Signal<> OpenCapacityEvent;

    virtual void Active(TimeSpan remaining) = 0;
    virtual void Inactive() = 0;
    // Takes a string key rather than display text; the view localizes it when printing.
    virtual void SetMessage(const std::string& key) = 0;
    virtual void SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) = 0;
    virtual void SetRewardCount(int32_t count) = 0;
    // The value flag says that there is currency or a reward to take, while hasRewards is about
    // rewards alone, so hasRewards implies value in the presenter's calls.
    virtual void CanCollect(bool value, bool hasRewards, bool labIsFull) = 0;
    virtual void CanViewArchive(bool value) = 0;
};

// Which status line of the butler's config fits: empty when the line stays as it was.
std::string ButlerMessage(bool hasResources, bool labFull, bool active);

class ButlerPresenter final : public Object, public IWindowPresenter<IButlerView> {
public:
    ButlerPresenter(Ref<ButlerManager> butler, Ref<ICurrencyManager> currencies, Ref<ITimeManager> time,
                    Ref<IViewManager> views, Ref<IWindowManager> windows, ConfigId<CurrencyConfig> currency,
                    ConfigId<CurrencyConfig> targetCurrency);

    void OnOpen(IButlerView& view) override;
    void OnClose(IButlerView& view) override;

    void OnRefuel();
    void OnCollect();
    void OnArchive();
    void OnOpenLaboratory();
    void OnOpenCapacity();
    void OnCurrencyChange(const Ptr<CurrencyConfig>& currency);
    void OnSecond();

private:
    void Refresh(IButlerView& view);
    bool LabFull() const;
    // Also runs when the collection brought nothing, with an empty list.
    void OnCollected(const RewardResultBase::List& results);

    Ref<ButlerManager> _butler;
    Ref<ICurrencyManager> _currencies;
    Ref<ITimeManager> _time;
    Ref<IViewManager> _views;
    Ref<IWindowManager> _windows;
    // The butler's own currency, whose changes refresh the screen. The target currency below
    // serves for the test of a full lab.
    ConfigId<CurrencyConfig> _currency;
    ConfigId<CurrencyConfig> _targetCurrency;
    // Refresh writes this and _hasResources; OnOpen reads them to decide whether the screen has
    // anything to show.
    bool _isActive = false;
    bool _hasResources = false;
    // Set when OnOpen gives up before subscribing, and never cleared, so a presenter serves one
    // such opening and the factory makes a new one for the next.
    bool _forceClosed = false;
    // From the request until the butler's answer: a second tap would collect twice.
    bool _collecting = false;
    // Null before a successful OnOpen and after OnClose, so late answers and signals can tell that
    // there is no view to update.
    IButlerView* _view = nullptr;
};

// Builds the butler screen's presenter from the butler's values and opens the screen.
class ButlerPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<ButlerPresenter> Create() const;
    void Open(bool pushCurrentToStack) const;

private:
    // Resolved only when Create asks for it, and allowed to be missing, unlike the references
    // below, which Declare injects.
    LazyProvider<ButlerManager> _butlerManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
};

class ButlerScreen final : public ScreenView<IButlerView> {
public:
    static void Describe(Fields<ButlerScreen>& f);

    void ActionRefuel();
    void ActionCollect();
    void ActionArchive();
    void ActionOpenLaboratory();
    void ActionOpenCapacity();

    void Active(TimeSpan remaining) override;
    void Inactive() override;
    void SetMessage(const std::string& key) override;
    void SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) override;
    void SetRewardCount(int32_t count) override;
    void CanCollect(bool value, bool hasRewards, bool labIsFull) override;
    void CanViewArchive(bool value) override;

    // True only once the wait in ShowMessage is over; LastMessage can already hold a key before
    // that.
    bool MessageVisible() const { return _messageVisible; }
    const std::string& LastMessage() const { return _lastMessage; }

    // Waits, then shows the speech panel with the last message that the screen was given.
    Routine ShowMessage(float seconds);

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void PrintMessage();

    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _startClip;
    Ptr<AnimationClip> _idleClip;
    TimerPanel _timer;
    Ref<ButtonController> _refuelButton;
    Ref<ButtonController> _collectButton;
    Ref<ButtonController> _archiveButton;
    Ref<ButtonController> _laboratoryButton;
    SimplePanel _capacityInfoPanel;
    SimplePanel _messagePanel;
    Ref<Label> _title;
    Ref<TimePrint> _message;
    std::string _inactiveTitle;
    std::string _activeTitle;
    std::string _labIsFullWarningText;
    std::string _notCollectedWarningText;
    Ref<Label> _rewardCount;
    Color _rewardCountColor = Color::White;
    Color _rewardCountZeroColor = Color::White;
    Ref<Image> _containerImage;
    Ptr<Material> _containerDisabledMaterial;
    Ref<ProgressBlock> _progressBlock;
    Ref<SceneObject> _progressNotificator;

    // The key, not the localized text, so that SetMessage can tell a new message from a repeated
    // one. AfterClose empties it.
    std::string _lastMessage;
    // Becomes true with the first SetRewardCount after an opening and keeps later refreshes from
    // restarting the animation.
    bool _startAnimation = false;
    bool _messageVisible = false;
    // The image's material from before any swap, put back by SetRewardCount when there are rewards
    // again.
    Ptr<Material> _containerMaterial;
    // Kept so that a newer routine or the closing of the screen can stop a wait that is still
    // running.
    RoutineHandle _messageRoutine;
};

} // namespace corvane
