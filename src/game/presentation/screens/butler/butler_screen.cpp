/*
 * Runs the butler screen: the presenter reads the butler and currency managers, and Refresh pushes
 * the whole state into the view on opening, on a change of the butler's currency, on the time
 * manager's second signal and after a collection. Taps travel the other way, from the Action
 * methods through the view's signals to the presenter's handlers. The view holds back the status
 * message until its opening animation has had time to play, so the first Refresh only stores the
 * text. OnOpen subscribes and OnClose unsubscribes, except when the screen had nothing to show and
 * closed itself at once.
 */
#include "game/presentation/screens/butler/butler_screen.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

const Registered<ButlerScreen> registered;

// A panel may have no scene object linked, in which case there is nothing to show or hide and the
// call does nothing.
void ShowPanel(const IPanel& panel, bool shown) {
    if (const Ref<SceneObject> object = panel.Panel())
        object->SetActive(shown);
}

void Subscribe(Signal<>& signal, ButlerPresenter* presenter, void (ButlerPresenter::*handler)()) {
    signal.Add(presenter, handler);
}

} // namespace

// The digits in the config's field names follow the three flags in the order resources, lab,
// active. With resources, a full lab and an inactive butler, the result is R1L1F0Message.
std::string ButlerMessage(bool hasResources, bool labFull, bool active) {
    const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
    // There is no line for an inactive butler without resources, so that case returns an empty
    // key. It also means that the R0 lines below are reached only while the butler is active.
    if (!config || (!hasResources && !active))
        return {};
    if (!hasResources)
        return labFull ? config->R0L1F1Message : config->R0L0F1Message;
    if (labFull)
        return active ? config->R1L1F1Message : config->R1L1F0Message;
    return active ? config->R1L0F1Message : config->R1L0F0Message;
}

// The presenter

ButlerPresenter::ButlerPresenter(Ref<ButlerManager> butler, Ref<ICurrencyManager> currencies, Ref<ITimeManager> time,
                                 Ref<IViewManager> views, Ref<IWindowManager> windows,
                                 ConfigId<CurrencyConfig> currency, ConfigId<CurrencyConfig> targetCurrency)
    : _butler(std::move(butler)),
      _currencies(std::move(currencies)),
      _time(std::move(time)),
      _views(std::move(views)),
      _windows(std::move(windows)),
      _currency(currency),
      _targetCurrency(targetCurrency) {}

// Looks at the target currency, not at the butler's own. A limit of 100 with a count of 100 is
// full and 99 is not; a limit of 0 or a missing currency manager never counts as full.
bool ButlerPresenter::LabFull() const {
    if (!_currencies)
        return false;
    const int32_t limit = _currencies->Limit(_targetCurrency);
    return limit > 0 && _currencies->Count(_targetCurrency) >= limit;
}

void ButlerPresenter::OnOpen(IButlerView& view) {
    // Refresh must come first: it fills _isActive and _hasResources, which the next test reads.
    // Without a butler it returns early, both stay false and the screen gives way.
    Refresh(view);
    if (!_isActive && !_hasResources) {
        // Nothing to show: back to the play window, with the way to hire or refuel.
        if (_windows)
            _windows->OpenScreen(UIPrefabConfig::Instance()->PlayWindow.Id(), nullptr, false, false);
        OnRefuel();
        // Nothing has been subscribed and _view is still null at this point, so the flag makes
        // OnClose skip its cleanup.
        _forceClosed = true;
        return;
    }
    if (_currencies)
        _currencies->ChangeEvent.Add(this, &ButlerPresenter::OnCurrencyChange);
    if (_time)
        _time->SecondEvent.Add(this, &ButlerPresenter::OnSecond);
    Subscribe(view.RefuelEvent, this, &ButlerPresenter::OnRefuel);
    Subscribe(view.CollectEvent, this, &ButlerPresenter::OnCollect);
    Subscribe(view.ArchiveEvent, this, &ButlerPresenter::OnArchive);
    Subscribe(view.OpenLaboratoryEvent, this, &ButlerPresenter::OnOpenLaboratory);
    Subscribe(view.OpenCapacityEvent, this, &ButlerPresenter::OnOpenCapacity);
    // The handlers that refresh the screen test this pointer, so it stands for an open screen with
    // its signals connected.
    _view = &view;
}

void ButlerPresenter::OnClose(IButlerView& view) {
    if (_forceClosed)
        return;
    if (_currencies)
        _currencies->ChangeEvent.RemoveAll(this);
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    view.RefuelEvent.RemoveAll(this);
    view.CollectEvent.RemoveAll(this);
    view.ArchiveEvent.RemoveAll(this);
    view.OpenLaboratoryEvent.RemoveAll(this);
    view.OpenCapacityEvent.RemoveAll(this);
    _view = nullptr;
}

// Reads everything anew instead of tracking changes, so it can be called at any time with an open
// view. The view has to cope with repeated calls that carry the same values.
void ButlerPresenter::Refresh(IButlerView& view) {
    if (!_butler)
        return;
    _isActive = _butler->Active();
    if (_isActive)
        view.Active(_butler->StopTime() - (_time ? _time->SystemTimeUTC() : DateTime::UtcNow()));
    else
        view.Inactive();
    int32_t prev = 0;
    int32_t limit = 0;
    // The call fills prev and limit by reference, so it has to run before they are passed to the
    // view.
    const int32_t value = _butler->CalcCurrencyProgress(prev, limit);
    view.SetCurrencyProgress(value, prev, limit);
    const int32_t rewards = _butler->RewardCount();
    view.SetRewardCount(rewards);
    const bool labFull = LabFull();
    // Either currency or rewards is enough: a value of 0 with 2 rewards still counts as having
    // resources.
    _hasResources = value != 0 || rewards != 0;
    view.CanCollect(_hasResources, rewards != 0, labFull);
    view.CanViewArchive(!_butler->ArchiveIsEmpty());
    // An empty key means that no line fits, and the view then keeps the message it has.
    if (const std::string message = ButlerMessage(_hasResources, labFull, _isActive); !message.empty())
        view.SetMessage(message);
}

// Filters on the butler's own currency. A change of the target currency, which decides whether the
// lab is full, is picked up by the next OnSecond instead.
void ButlerPresenter::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    if (_view && currency && currency->ConfigId() == _currency.Id)
        Refresh(*_view);
}

void ButlerPresenter::OnSecond() {
    if (_view)
        Refresh(*_view);
}

void ButlerPresenter::OnRefuel() {
    if (const Ref<ButlerPopupPresenterFactory> factory = AppContainerHolder::GetOptional<ButlerPopupPresenterFactory>())
        factory->Open();
}

void ButlerPresenter::OnCollect() {
    if (_collecting || !_butler)
        return;
    // Set before Collect is called, so that even an answer given during the call finds the flag
    // set and clears it.
    _collecting = true;
    LoadWindow::ShowSingle(999999, {});
    // The callback captures a counted pointer, which keeps the presenter alive until the answer
    // comes, even if the screen has been closed by then.
    const Ptr<ButlerPresenter> self(this);
    _butler->Collect({this, [self](const RewardResultBase::List& results) { self->OnCollected(results); }});
}

// The flag and the load window are cleared before anything else, so an empty answer also leaves
// the player free to try again. If the screen was closed meanwhile, _view is null and the refresh
// is skipped, but the rewards are still shown.
void ButlerPresenter::OnCollected(const RewardResultBase::List& results) {
    _collecting = false;
    LoadWindow::HideSingle();
    if (_view)
        Refresh(*_view);
    if (results.empty())
        return;
    CommonRewardsContainer container;
    // Adds the butler's own popup to the container, alongside the group of results that follows.
    container.AddRewardView<IButlerRewardPopupView>(UIPrefabConfig::Instance()->ButlerRewardPopup.Id(),
                                                    Make<ButlerRewardPopupPresenter>());
    CommonRewardsContainerExtensions::AddRewardsGroup(container, results, false, false, true);
    container.ShowRewards();
}

void ButlerPresenter::OnArchive() {
    if (!_views || !_butler)
        return;
    _views->OpenPopup(UIPrefabConfig::Instance()->ButlerArchivePopup.Id(),
                      Ptr<IWindowPresenter<IButlerArchiveView>>(Make<ButlerArchivePresenter>(_butler->Archive())),
                      false);
}

void ButlerPresenter::OnOpenLaboratory() {
    if (_windows)
        _windows->OpenScreen(UIPrefabConfig::Instance()->Laboratory.Id(), nullptr, false, true);
}

void ButlerPresenter::OnOpenCapacity() {
    if (!_views)
        return;
    _views->OpenPopup(
        UIPrefabConfig::Instance()->ButlerCapacityPopup.Id(),
        Ptr<IWindowPresenter<IButlerCapacityPopupView>>(Make<ButlerCapacityPopupPresenter>(_butler, _time)), false);
}

// The factory

void ButlerPresenterFactory::Declare(Dependencies& needs) {
    // The butler manager is not injected here: Create looks it up through its lazy provider.
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
}

Ptr<ButlerPresenter> ButlerPresenterFactory::Create() const {
    // GetOptional may yield no butler, which is why the presenter tests _butler before using it.
    return Make<ButlerPresenter>(_butlerManager.GetOptional(), _currencyManager, _timeManager, _viewManager,
                                 _windowManager, ButlerManagerConfig::Instance()->Currency.Id(),
                                 MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id());
}

void ButlerPresenterFactory::Open(bool pushCurrentToStack) const {
    const SceneObjectLinkSafe& prefab = UIPrefabConfig::Instance()->Butler;
    // Checked before Create, so content without a butler screen ends in a logged error and no
    // presenter is built.
    if (!prefab.Id().Valid())
        return Log::Error("[Butler] The content links no butler screen");
    _viewManager->OpenScreen(prefab.Id(), Ptr<IWindowPresenter<IButlerView>>(Create()), pushCurrentToStack);
}

// The view

void ButlerScreen::Describe(Fields<ButlerScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_animation", &ButlerScreen::_animation);
    f("_startClip", &ButlerScreen::_startClip);
    f("_idleClip", &ButlerScreen::_idleClip);
    f("_timer", &ButlerScreen::_timer);
    f("_refuelButton", &ButlerScreen::_refuelButton);
    f("_collectButton", &ButlerScreen::_collectButton);
    f("_archiveButton", &ButlerScreen::_archiveButton);
    f("_laboratoryButton", &ButlerScreen::_laboratoryButton);
    f("_capacityInfoPanel", &ButlerScreen::_capacityInfoPanel);
    f("_messagePanel", &ButlerScreen::_messagePanel);
    f("_title", &ButlerScreen::_title);
    f("_message", &ButlerScreen::_message);
    f("_inactiveTitle", &ButlerScreen::_inactiveTitle);
    f("_activeTitle", &ButlerScreen::_activeTitle);
    f("_labIsFullWarningText", &ButlerScreen::_labIsFullWarningText);
    f("_notCollectedWarningText", &ButlerScreen::_notCollectedWarningText);
    f("_rewardCount", &ButlerScreen::_rewardCount);
    f("_rewardCountColor", &ButlerScreen::_rewardCountColor);
    f("_rewardCountZeroColor", &ButlerScreen::_rewardCountZeroColor);
    f("_containerImage", &ButlerScreen::_containerImage);
    f("_containerDisabledMaterial", &ButlerScreen::_containerDisabledMaterial);
    f("_progressBlock", &ButlerScreen::_progressBlock);
    f("_progressNotificator", &ButlerScreen::_progressNotificator);
    f.Method("ActionRefuel", &ButlerScreen::ActionRefuel);
    f.Method("ActionCollect", &ButlerScreen::ActionCollect);
    f.Method("ActionArchive", &ButlerScreen::ActionArchive);
    f.Method("ActionOpenLaboratory", &ButlerScreen::ActionOpenLaboratory);
    f.Method("ActionOpenCapacity", &ButlerScreen::ActionOpenCapacity);
}

// As with the other actions, the signal has no listeners after a forced close or once OnClose has
// run, and a tap then does nothing.
void ButlerScreen::ActionRefuel() {
    if (RefuelEvent.HasListeners())
        RefuelEvent();
}

void ButlerScreen::ActionCollect() {
    if (CollectEvent.HasListeners())
        CollectEvent();
}

void ButlerScreen::ActionArchive() {
    if (ArchiveEvent.HasListeners())
        ArchiveEvent();
}

void ButlerScreen::ActionOpenLaboratory() {
    if (OpenLaboratoryEvent.HasListeners())
        OpenLaboratoryEvent();
}

void ButlerScreen::ActionOpenCapacity() {
    if (OpenCapacityEvent.HasListeners())
        OpenCapacityEvent();
}

void ButlerScreen::BeforeOpen() {
    ShowPanel(_messagePanel, false);
    _messageVisible = false;
    // Taken only once, on the first opening. SetRewardCount may later put the disabled material on
    // the image, and reading it again on the next opening could store that one as the normal look.
    if (_containerImage && !_containerMaterial)
        _containerMaterial = _containerImage->Material;
    ScreenView<IButlerView>::BeforeOpen();
}

void ButlerScreen::AfterClose() {
    ScreenView<IButlerView>::AfterClose();
    if (_progressBlock)
        _progressBlock->Clear();
    // With the message forgotten and _startAnimation reset, the next opening plays its animation
    // again and treats its first message as new. Stopping the routine keeps a pending message from
    // appearing after the close.
    _lastMessage.clear();
    _startAnimation = false;
    Global::Stop(_messageRoutine);
}

// Called on each Refresh while the butler is active, so the timer is set again from the remaining
// time rather than left to run by itself.
void ButlerScreen::Active(TimeSpan remaining) {
    ShowPanel(_timer, true);
    _timer.Content().Set(remaining);
    if (_refuelButton)
        _refuelButton->SetState(ButtonState::Normal);
    if (_title)
        _title->SetText(LocalizedOrKey(_activeTitle));
}

void ButlerScreen::Inactive() {
    ShowPanel(_timer, false);
    if (_refuelButton)
        _refuelButton->SetState(ButtonState::CallToAction);
    if (_title)
        _title->SetText(LocalizedOrKey(_inactiveTitle));
}

void ButlerScreen::SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) {
    // A limit of 0 is a currency without one, which is never full.
    if (_progressNotificator)
        _progressNotificator->SetActive(limit > 0 && value >= limit);
    if (_progressBlock)
        _progressBlock->SetProgress(value, prevValue, limit);
}

void ButlerScreen::SetRewardCount(int32_t count) {
    if (_rewardCount) {
        _rewardCount->SetText(std::to_string(count));
        // Below 1 counts as empty, so a negative count would look the same as zero.
        _rewardCount->SetColor(count < 1 ? _rewardCountZeroColor : _rewardCountColor);
    }
    if (_containerImage && _containerDisabledMaterial) {
        _containerImage->Material = count < 1 ? _containerDisabledMaterial : _containerMaterial;
        _containerImage->MarkMesh();
    }
    // Refresh calls this again and again, but the animation and the message routine start only on
    // the first call after an opening. Without an animation player neither starts, and the message
    // panel stays hidden.
    if (_startAnimation || !_animation)
        return;
    _startAnimation = true;
    // Seconds until the message appears. With rewards and a start clip of 2.5 seconds the wait
    // becomes 2.5, so the message follows the clip; without either it stays 1.
    float wait = 1;
    if (count < 1 || !_startClip) {
        if (_idleClip)
            _animation->Play(_idleClip);
    } else {
        _animation->Play(_startClip);
        if (_idleClip)
            _animation->PlayQueued(_idleClip->Name());
        wait = _startClip->Length();
    }
    Global::Stop(_messageRoutine);
    _messageRoutine = Global::Launch(*this, ShowMessage(wait));
}

// The text is read only after the wait, so a message that changed in the meantime is printed in
// its latest form.
Routine ButlerScreen::ShowMessage(float seconds) {
    co_yield WaitSeconds(seconds);
    ShowPanel(_messagePanel, true);
    _messageVisible = true;
    PrintMessage();
}

void ButlerScreen::PrintMessage() {
    if (_message)
        _message->SetData(LocalizedOrKey(_lastMessage));
}

void ButlerScreen::SetMessage(const std::string& key) {
    // Refresh sends the same key over and over, and only a changed one is printed again. While the
    // panel is still hidden the key is just stored, and ShowMessage prints it later.
    const bool changed = key != _lastMessage;
    _lastMessage = key;
    if (changed && _messageVisible)
        PrintMessage();
}

void ButlerScreen::CanCollect(bool value, bool hasRewards, bool labIsFull) {
    if (_collectButton) {
        // A full lab blocks currency but not rewards. Currency alone with a full lab gives a
        // disabled button; add one reward and it is enabled as a call to action.
        const bool enabled = value && (hasRewards || !labIsFull);
        _collectButton->SetEnabled(enabled);
        _collectButton->SetState(enabled ? (hasRewards ? ButtonState::CallToAction : ButtonState::Normal)
                                         : ButtonState::Disabled);
        // The lab's text is used only when the button is disabled and the lab is full, even if
        // there is nothing to collect either. In the remaining cases the other text is set.
        _collectButton->WarningDisabledText =
            LocalizedOrKey(labIsFull && !enabled ? _labIsFullWarningText : _notCollectedWarningText);
    }
    // The laboratory button and the capacity panel take turns: a full lab shows the first and
    // hides the second.
    if (_laboratoryButton)
        _laboratoryButton->Node().SetActive(labIsFull);
    ShowPanel(_capacityInfoPanel, !labIsFull);
}

void ButlerScreen::CanViewArchive(bool value) {
    if (!_archiveButton)
        return;
    _archiveButton->SetEnabled(value);
    _archiveButton->SetState(value ? ButtonState::Normal : ButtonState::Disabled);
}

} // namespace corvane
