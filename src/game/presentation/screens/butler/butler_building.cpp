/*
 * Shows the butler's building and decides what a tap on it opens. The view creates its presenter
 * when enabled and drops it when disabled; in between, the presenter listens to the clock, to
 * currency changes and to the availability condition, and answers each with one full Refresh that
 * pushes the whole state through IButlerBuildingView. The view keeps just two flags of its own,
 * whether the butler is available and whether he was active at the last push. A tap travels the
 * other way: ActionOpen raises OpenEvent, and the presenter picks a warning, the butler's screen
 * or the hiring popup.
 */
#include "game/presentation/screens/butler/butler_building.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/lobby/base_menu_element.h"
#include "game/presentation/lobby/battleship_environment.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<ButlerBuilding> registered;

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(shown);
}

} // namespace

// The presenter

ButlerBuildingPresenter::ButlerBuildingPresenter(Ref<ButlerManager> butler, Ref<ICurrencyManager> currencies,
                                                 Ref<CarrierManager> carrier, Ref<ITimeManager> time,
                                                 Ptr<Condition> available, ConfigId<ShopItemConfig> startItem,
                                                 ConfigId<CurrencyConfig> currency)
    : _butler(std::move(butler)),
      _currencies(std::move(currencies)),
      _carrier(std::move(carrier)),
      _time(std::move(time)),
      _available(std::move(available)),
      _startItem(startItem.Load()),
      _currency(currency) {}

// Gives null without the butler manager or its config, and the building then runs with no
// presenter. The other managers may be missing; each is tested where it is used.
Ptr<ButlerBuildingPresenter> ButlerBuildingPresenter::Create() {
    const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
    const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
    if (!butler || !config)
        return nullptr;
    return Make<ButlerBuildingPresenter>(butler, AppController::Currency(), AppController::Carrier(),
                                         AppController::Time(), config->AvailableCondition, config->StartItem.Id(),
                                         config->Currency.Id());
}

// No condition in the config means available from the start.
bool ButlerBuildingPresenter::IsAvailable() const {
    return !_available || _available->Check();
}

// Uses the popup's own rule, so the building and the popup agree on whether the butler is still to
// be hired.
bool ButlerBuildingPresenter::StartOpen() const {
    return ButlerPopupPresenter::StartOpen(_startItem);
}

// The view must be stored before Refresh, which returns at once without one. Everything added here
// has its removal in OnClose.
void ButlerBuildingPresenter::OnOpen(IButlerBuildingView& view) {
    _view = &view;
    if (_currencies)
        _currencies->ChangeEvent.Add(this, &ButlerBuildingPresenter::OnCurrencyChange);
    if (_time)
        _time->SecondEvent.Add(this, &ButlerBuildingPresenter::OnSecond);
    if (_available) {
        // Kept in a member because OnClose has to hand the same callback back to the condition to
        // remove it.
        _availableCallback = Action(this, &ButlerBuildingPresenter::OnAvailableChange);
        _available->AddChangeCallback(_availableCallback);
    }
    Refresh();
    // OnOpen has two overloads; the cast picks the one without arguments, which handles the tap.
    view.OpenEvent.Add(this, static_cast<void (ButlerBuildingPresenter::*)()>(&ButlerBuildingPresenter::OnOpen));
    // The box is decided here, once per opening, and is no part of the Refresh that runs every
    // second.
    view.SetBox(IsAvailable() && _butler && _butler->Active() && _butler->CanShowBox());
}

// Undoes OnOpen step by step. With the view cleared, a Refresh that still arrives does nothing.
void ButlerBuildingPresenter::OnClose(IButlerBuildingView& view) {
    if (_currencies)
        _currencies->ChangeEvent.RemoveAll(this);
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    if (_available && _availableCallback)
        _available->RemoveChangeCallback(_availableCallback);
    _availableCallback = {};
    view.OpenEvent.RemoveAll(this);
    _view = nullptr;
}

// Other currencies do not touch the building's state, so their changes are dropped.
void ButlerBuildingPresenter::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    if (currency && currency->ConfigId() == _currency.Id)
        Refresh();
}

void ButlerBuildingPresenter::OnSecond() {
    Refresh();
}

void ButlerBuildingPresenter::OnAvailableChange() {
    Refresh();
}

// Recomputes everything from the managers rather than tracking what changed, so any of the events
// may call it, in any order and as often as they like.
void ButlerBuildingPresenter::Refresh() {
    if (!_view || !_butler)
        return;
    if (IsAvailable())
        _view->Available();
    else
        _view->Unavailable();
    const DateTime now = _time ? _time->SystemTimeUTC() : DateTime::UtcNow();
    const DateTime stop = _butler->StopTime();
    // The stop time itself counts as stopped. With 90 seconds left the view gets Active(90 s);
    // once now equals stop it gets Inactive.
    if (now < stop)
        _view->Active(stop - now);
    else
        _view->Inactive();
    if (_carrier)
        for (int32_t index = 0; index < CarrierMechanicsConfig::Instance()->MaxStageCount; ++index)
            _view->SetReactor(index, _carrier->IsLocked(index));
    // CalcCurrencyProgress fills both through its parameters; prev is needed for the call only,
    // limit decides the badge below.
    int32_t prev = 0;
    int32_t limit = 0;
    const int32_t value = _butler->CalcCurrencyProgress(prev, limit);
    // The badge lights for a butler ready to be hired, for rewards waiting, or for a full store of
    // currency. With a limit of 100, a value of 99 leaves it off and 100 turns it on; a limit of 0
    // never counts as full.
    _view->SetNotificator(StartOpen() || _butler->RewardCount() > 0 || (limit > 0 && value >= limit));
}

// Checks run from the strictest down: unavailable gives a warning, a butler to be hired goes
// straight to the popup, and one who works or holds something opens his screen. Stopped, with 0
// rewards and 0 currency, there is nothing to show and the popup opens instead.
void ButlerBuildingPresenter::OnOpen() {
    if (!IsAvailable()) {
        WarningWindow::ShowKey(ButlerManagerConfig::Instance()->UnavailableMessage, true);
        return;
    }
    if (!StartOpen() && _butler) {
        const DateTime now = _time ? _time->SystemTimeUTC() : DateTime::UtcNow();
        if (now <= _butler->StopTime() || _butler->RewardCount() != 0 || _butler->CurrencyValue() != 0) {
            if (const Ref<ButlerPresenterFactory> factory = AppContainerHolder::GetOptional<ButlerPresenterFactory>())
                factory->Open(true);
            // Leaves even when the container has no screen factory, so the popup never stands in
            // for the screen.
            return;
        }
    }
    if (const Ref<ButlerPopupPresenterFactory> factory = AppContainerHolder::GetOptional<ButlerPopupPresenterFactory>())
        factory->Open();
}

// The view

const AnimatorId ButlerBuilding::Parameter::BotIsActive("BotIsActive");
const AnimatorId ButlerBuilding::Parameter::BotGetBox("BotGetBox");
const AnimatorId ButlerBuilding::Parameter::Reactor1("Reactor1");
const AnimatorId ButlerBuilding::Parameter::Reactor2("Reactor2");
const AnimatorId ButlerBuilding::Parameter::Reactor3("Reactor3");

void ButlerBuilding::Describe(Fields<ButlerBuilding>& f) {
    f("_unavailableVisual", &ButlerBuilding::_unavailableVisual);
    f("_availableVisual", &ButlerBuilding::_availableVisual);
    f("_menuVisual", &ButlerBuilding::_menuVisual);
    f("_animator", &ButlerBuilding::_animator);
    f("_timer", &ButlerBuilding::_timer);
    f("_soundPressed", &ButlerBuilding::_soundPressed);
    f("_rewards", &ButlerBuilding::_rewards);
    f("_notificator", &ButlerBuilding::_notificator);
    f.Method("ActionOpen", &ButlerBuilding::ActionOpen);
}

void ButlerBuilding::OnEnable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Add(this, &ButlerBuilding::OnWindowOpened);
    // The camera can leave the base menu's view with the menu still on top, as for the raid panel, and come back.
    BaseMenuElement::Refreshed().Add(this, &ButlerBuilding::ShowVisuals);
    _presenter = ButlerBuildingPresenter::Create();
    // Refresh runs inside this call, so the view is already being set before OnEnable returns.
    if (_presenter)
        _presenter->OnOpen(*this);
}

void ButlerBuilding::OnDisable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Remove(this, &ButlerBuilding::OnWindowOpened);
    BaseMenuElement::Refreshed().Remove(this, &ButlerBuilding::ShowVisuals);
    if (_presenter)
        _presenter->OnClose(*this);
    _presenter = nullptr;
}

// Popups and other windows that are no ScreenBehaviour leave the visuals as they are.
void ButlerBuilding::OnWindowOpened(WindowBase& window) {
    if (dynamic_cast<ScreenBehaviour*>(&window))
        ShowVisuals();
}

// Hides before it shows, so an object listed for both states ends up visible. The menu's objects
// come last because they may also be in the list just shown, and hiding has to win while the menu
// is not on top; with no answer from MenuOnTop they are left alone.
void ButlerBuilding::ShowVisuals() {
    ShowAll(_available ? _unavailableVisual : _availableVisual, false);
    ShowAll(_available ? _availableVisual : _unavailableVisual, true);
    if (const std::optional<bool> onTop = BaseMenuElement::MenuOnTop(); onTop && !*onTop)
        ShowAll(_menuVisual, false);
}

void ButlerBuilding::SetBool(const AnimatorId& id, bool value) {
    if (_animator)
        _animator->SetBool(id, value);
}

void ButlerBuilding::Available() {
    _available = true;
    ShowVisuals();
}

void ButlerBuilding::Unavailable() {
    _available = false;
    ShowVisuals();
}

// Called on every Refresh while the butler works, so the one-time steps hang on _wasActive. They
// run on the first call after the building is created or after Inactive.
void ButlerBuilding::Active(TimeSpan remaining) {
    if (!_wasActive) {
        // The butler is back at work: he gathers what the core yields, so its rewards leave the carrier, and the
        // carrier's wrecked platforms stand again.
        if (_rewards)
            _rewards->HideRewards();
        if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
            logs->RestorePlatforms();
    }
    SetBool(Parameter::BotIsActive, true);
    if (const Ref<SceneObject> panel = _timer.Panel())
        panel->SetActive(true);
    _timer.Content().Set(remaining);
    _wasActive = true;
}

void ButlerBuilding::Inactive() {
    SetBool(Parameter::BotIsActive, false);
    if (const Ref<SceneObject> panel = _timer.Panel())
        panel->SetActive(false);
    _wasActive = false;
}

// Takes locked but sets the opposite: a reactor's parameter is true while its stage is open.
void ButlerBuilding::SetReactor(int32_t index, bool locked) {
    // The stages stand in the order middle, top, bottom among the building's reactors.
    switch (index) {
    case 0: return SetBool(Parameter::Reactor2, !locked);
    case 1: return SetBool(Parameter::Reactor1, !locked);
    case 2: return SetBool(Parameter::Reactor3, !locked);
    // Refresh counts up to MaxStageCount, so a stage beyond the third lands here and changes
    // nothing.
    default: return;
    }
}

void ButlerBuilding::SetBox(bool value) {
    SetBool(Parameter::BotGetBox, value);
}

void ButlerBuilding::SetNotificator(bool value) {
    if (_notificator)
        _notificator->SetActive(value);
}

// The tap is dropped unless both the carrier's and the canvas's input are on and a click is
// allowed; two or more touches at once also drop it.
void ButlerBuilding::ActionOpen() {
    const Ref<IInputManager> input = AppController::Input();
    if (!input || !input->BattleshipUIEnabled() || !input->CanvasUIEnabled() || !input->CanClick() ||
        Input::Get().TouchCount() >= 2)
        return;
    if (_soundPressed)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_soundPressed.Config().Get(), nullptr);
    OpenEvent();
}

} // namespace corvane
