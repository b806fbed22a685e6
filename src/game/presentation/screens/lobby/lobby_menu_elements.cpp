/*
 * Draws the lobby's entries from the state that the managers hold and turns presses into screens,
 * modes and popups. The challenges button and the quest and event markers share one cycle: on
 * enable they subscribe to change events and draw themselves once, each event leads back to their
 * Refresh, and on disable they unsubscribe. The mode item and the header read their state on
 * enable alone, and the menu locks are applied a single time at creation. Managers and linked
 * scene objects are mostly checked for null before use, so a missing one leaves its part undrawn.
 */
#include "game/presentation/screens/lobby/lobby_menu_elements.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/utility/modes_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {

const Registered<MenuLocker, ChallengesButton, LobbyNotification, GameEventNotificator, ModeSelectItem, HeaderWindow,
                 QuitButton, RulesPopup, LobbyFooterElement>
    registered;

void ButtonLock::Describe(Fields<ButtonLock>& f) {
    f("Button", &ButtonLock::_button);
    f("LockType", &ButtonLock::_lockType);
}

void TriggerLock::Describe(Fields<TriggerLock>& f) {
    f("EventTrigger", &TriggerLock::_eventTrigger);
    f("LockType", &TriggerLock::_lockType);
}

void MenuLocker::Describe(Fields<MenuLocker>& f) {
    f("Buttons", &MenuLocker::_buttons);
    f("Triggers", &MenuLocker::_triggers);
}

// Without a config or without its list of disabled entries nothing is locked, and buttons and
// triggers keep working as they were set up.
void MenuLocker::OnCreate() {
    const Ptr<LobbyConfig>& config = LobbyConfig::Instance();
    if (!config || !config->DisabledMenu)
        return;
    const std::vector<BattleshipMenuType>& disabled = *config->DisabledMenu;
    // A linear search over the list; a lock whose type is not in it is skipped below.
    const auto locked = [&](BattleshipMenuType type) { return std::ranges::find(disabled, type) != disabled.end(); };
    for (const ButtonLock& lock : _buttons) {
        if (!lock.Button() || !locked(lock.LockType()))
            continue;
        // The text goes in together with the switch, as the button itself shows it when pressed;
        // only clicks are turned off here.
        lock.Button()->WarningDisabledText = config->WarningString;
        lock.Button()->ClickEnabled = false;
    }
    for (const TriggerLock& lock : _triggers) {
        if (!lock.EventTrigger() || !locked(lock.LockType()))
            continue;
        // Clear has to come before the new handler is added: it drops what the trigger did so far,
        // and called later it would drop the warning too.
        lock.EventTrigger()->Clear();
        // The handler holds its own copy of the warning, so it does not reach back into the config
        // when the pointer is released.
        lock.EventTrigger()->PointerUp.Add(this, [warning = config->WarningString](PointerEvent&) {
            const Ref<IInputManager> input = AppController::Input();
            // A raw trigger does not go through a button's checks, so they are made here: the
            // canvas must accept input and clicks, and with two or more touches down the release
            // is ignored, as it may end a pinch or a drag.
            if (input && input->CanvasUIEnabled() && input->CanClick() && Input::Get().TouchCount() < 2)
                WarningWindow::Show(warning, true);
        });
    }
}

// OnButtonClick is private, so the name given here is how a press in the scene reaches it.
void ChallengesButton::Describe(Fields<ChallengesButton>& f) {
    f("Mode", &ChallengesButton::_mode);
    f("ButtonImage", &ChallengesButton::_buttonImage);
    f("InactiveImage", &ChallengesButton::_inactiveImage);
    f("ActiveImage", &ChallengesButton::_activeImage);
    f("PassedImage", &ChallengesButton::_passedImage);
    f("ShipImage", &ChallengesButton::_shipImage);
    f("InactiveShipMaterial", &ChallengesButton::_inactiveShipMaterial);
    f("ProgressGroup", &ChallengesButton::_progressGroup);
    f("ProgressElements", &ChallengesButton::_progressElements);
    f("CompletedImage", &ChallengesButton::_completedImage);
    f("FailedImage", &ChallengesButton::_failedImage);
    f("Animation", &ChallengesButton::_animation);
    f("HideAnimation", &ChallengesButton::_hideAnimation);
    f("ShowAnimation", &ChallengesButton::_showAnimation);
    f("TimerBlock", &ChallengesButton::_timerBlock);
    f("TimerText", &ChallengesButton::_timerText);
    f("UpdateIconsInterval", &ChallengesButton::UpdateIconsInterval);
    f.Method("OnButtonClick", &ChallengesButton::OnButtonClick);
}

// The mode data is held only between OnEnable and OnDisable; outside that time both this and Total
// give 0.
int32_t ChallengesButton::Completed() const {
    return _modeData ? _modeData->Completed() : 0;
}

int32_t ChallengesButton::Total() const {
    return _modeData ? _modeData->SlotCount() : 0;
}

void ChallengesButton::OnEnable() {
    const Ref<IModeManager> modes = AppController::Mode();
    _modeData = modes ? modes->ModeAs<ChallengesModeData>(_mode.Id()) : nullptr;
    if (!_modeData)
        return;
    // Attached to the data object itself, so OnDisable has to remove it through the same pointer.
    _modeData->ChangeEvent.Add(this, &ChallengesButton::OnModeChanged);
    Refresh();
    _iconRoutine = StartRoutine(UpdateIcons());
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Add(this, &ChallengesButton::OnSecond);
    // Called directly so that the timer block is right at once and does not wait for the next
    // second.
    OnSecond();
}

// The handlers come off before the pointer is dropped, since a null pointer would leave no way to
// reach the event. Stopping the routine by its handle also ends it in the middle of a clip or a
// wait.
void ChallengesButton::OnDisable() {
    if (_modeData)
        _modeData->ChangeEvent.RemoveAll(this);
    _modeData = nullptr;
    StopRoutine(_iconRoutine);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
}

// Chooses the button's picture, then the progress group, then a marker for each slot. It runs on
// enable and on each change of the mode, so it sets both the shown and the hidden state of what it
// touches.
void ChallengesButton::Refresh() {
    const auto setButton = [&](const Ptr<Sprite>& sprite) {
        if (_buttonImage)
            _buttonImage->SetSprite(sprite);
    };
    if (!_modeData) {
        setButton(_inactiveImage);
        if (_progressGroup)
            _progressGroup->SetActive(false);
        return;
    }
    const bool available = _modeData->Available();
    const int32_t slots = _modeData->SlotCount();
    const int32_t completed = _modeData->Completed();
    // Availability is tested first, so an unavailable mode looks inactive even when all is passed.
    // Of 5 slots, 3 completed give the active picture and 5 give the passed one.
    setButton(!available ? _inactiveImage : completed >= slots ? _passedImage : _activeImage);
    // The markers matter only while something is left to do: with 3 of 5 completed the group
    // shows, with 5 of 5 it hides and the timer block may take over.
    if (_progressGroup)
        _progressGroup->SetActive(available && completed < slots);
    if (!available)
        return;
    // Bounded by both counts: 5 slots with 3 marker images fill only the first 3, and no index
    // runs past the images.
    for (int32_t slot = 0; slot < slots && slot < static_cast<int32_t>(_progressElements.size()); ++slot) {
        const Ref<Image>& element = _progressElements[slot];
        const Ptr<ModePointData> point = _modeData->GetPointBySlot(slot);
        if (!element || !point)
            continue;
        // The count of attempts can fall below zero; none are left from zero down.
        const Ptr<Sprite> sprite = point->ComplexityResult() != MissionComplexity::None ? _completedImage
                                   : point->ChallengeLeft() <= 0                        ? _failedImage
                                                                                        : nullptr;
        // A slot not yet passed that still has attempts gets a null sprite, and its marker is
        // hidden rather than drawn empty.
        element->SetSprite(sprite);
        element->Node().SetActive(static_cast<bool>(sprite));
    }
}

void ChallengesButton::OnSecond() {
    if (!_timerBlock)
        return;
    // Needs every slot passed and a reset time that is not negative. With 5 of 5 passed and
    // exactly zero left the block still shows; below zero it hides.
    const bool shown = _modeData && _modeData->Available() && _modeData->Completed() >= _modeData->SlotCount() &&
                       _modeData->TimeToReset() >= TimeSpan();
    _timerBlock->SetActive(shown);
    if (shown && _timerText)
        _timerText->SetText(CommonUtility::FormatTimeSpan(_modeData->TimeToReset(), 2, true, " "));
}

Ref<AnimationPlayer> ChallengesButton::IconAnimation() const {
    return _animation ? _animation : Node().GetComponent<AnimationPlayer>();
}

// The ship of each slot in turn, the first at once and each later one swapped by the hide and show clips; a mode that
// is not available draws it greyed.
Routine ChallengesButton::UpdateIcons() {
    int32_t index = 0;
    // Stays true until a ship has really been drawn, so if slot 0 has no ship, the first one found
    // still appears without the clips.
    bool first = true;
    while (IsActiveAndEnabled()) {
        const Ref<AnimationPlayer> animation = IconAnimation();
        // Each pass starts from a stopped player, so the waits below are for the clips that this
        // pass plays.
        if (animation)
            animation->Stop();
        const int32_t slots = _modeData ? _modeData->SlotCount() : 0;
        if (slots > 0 && _shipImage) {
            // Wraps the turn and also copes with a slot count that shrank during the wait: with 3
            // slots the index runs 0, 1, 2 and then 3 becomes 0.
            if (index >= slots)
                index = 0;
            if (const Ptr<ShipConfig> ship = _modeData->GetShipForSlot(index)) {
                _shipImage->Material = _modeData->Available() ? nullptr : _inactiveShipMaterial;
                const Ptr<Sprite> icon = ship->GetIcon().Config();
                // The sprite is swapped only once the hide clip has ended. With no player, no clip
                // or a failed Play there is nothing to wait for and the ship changes at once.
                if (!first && animation && _hideAnimation && animation->Play(_hideAnimation))
                    while (animation && animation->IsPlaying())
                        co_yield NextFrame{};
                // Frames may have passed since the first check, so the image is checked again.
                if (_shipImage)
                    _shipImage->SetSprite(icon);
                if (!first && animation && _showAnimation && animation->Play(_showAnimation))
                    while (animation && animation->IsPlaying())
                        co_yield NextFrame{};
                first = false;
            }
        }
        // Moves on even when the slot had no ship; the previous picture then stays for one more
        // interval.
        ++index;
        co_yield WaitSeconds(UpdateIconsInterval);
    }
}

void ChallengesButton::OnButtonClick() {
    if (!_modeData)
        return;
    // Stores the expiry of the challenges as they stand at the press, before the mode's screen is
    // opened.
    Settings::Instance()->SetChallengesExpireTime(_modeData->ExpireTime());
    ModesUtility::SelectGameMode(_mode.Config(), true);
}

void LobbyNotification::Describe(Fields<LobbyNotification>& f) {
    f("Quest", &LobbyNotification::Quest);
}

void LobbyNotification::OnEnable() {
    if (const Ref<IQuestManager> quests = AppController::Quests()) {
        quests->CompleteEvent.Add(this, &LobbyNotification::OnQuest);
        // FinishEvent passes two arguments where OnQuest takes one, so a lambda drops them and
        // redraws. It is still registered under this object, which lets RemoveAll find it.
        quests->FinishEvent.Add(this, [this](const Ptr<IQuestData>&, const auto&) { Refresh(); });
    }
    Refresh();
}

void LobbyNotification::OnDisable() {
    if (const Ref<IQuestManager> quests = AppController::Quests()) {
        quests->CompleteEvent.RemoveAll(this);
        quests->FinishEvent.RemoveAll(this);
    }
}

void LobbyNotification::Refresh() {
    const Ref<IQuestManager> quests = AppController::Quests();
    // Daily and progress quests count together: one completed quest of either kind lights the
    // marker, and 0 + 0 hides it.
    if (Quest && quests)
        Quest->SetActive(quests->CompletedDailyQuestCount() + quests->CompletedProgressQuestCount() > 0);
}

void GameEventNotificator::Describe(Fields<GameEventNotificator>& f) {
    f("EventConfigs", &GameEventNotificator::EventConfigs);
    f("EventTag", &GameEventNotificator::EventTag);
    f("Notificator", &GameEventNotificator::Notificator);
}

// Links for which the manager has no data are left out, so callers can use each entry without a
// null check.
std::vector<Ref<IGameEventData>> GameEventNotificator::ListedEvents() const {
    std::vector<Ref<IGameEventData>> found;
    if (const Ref<IGameEventManager> events = AppController::GameEvent())
        for (const AbstractGameEventConfigLink& link : EventConfigs)
            if (const Ref<IGameEventData> data = events->GameEvent(link.Id()))
                found.push_back(data);
    return found;
}

void GameEventNotificator::OnEnable() {
    if (!Notificator)
        return;
    for (const Ref<IGameEventData>& data : ListedEvents())
        data->ChangeEvent.Add(this, &GameEventNotificator::OnEventChanged);
    Refresh();
}

void GameEventNotificator::OnDisable() {
    // The list is built anew instead of being kept from OnEnable, so EventConfigs must not change
    // while the component is enabled, or a handler would stay behind.
    for (const Ref<IGameEventData>& data : ListedEvents())
        data->ChangeEvent.RemoveAll(this);
}

void GameEventNotificator::Refresh() {
    if (!Notificator)
        return;
    const Ref<IGameEventManager> events = AppController::GameEvent();
    const Ptr<TagConfig> tag = EventTag.Config();
    // The tag is asked first; the listed events are gone through only if it gives no active event,
    // and one active event among them is enough.
    bool shown = tag && events && events->HasActiveEventByTag(tag);
    if (!shown) {
        const std::vector<Ref<IGameEventData>> listed = ListedEvents();
        shown = std::ranges::any_of(
            listed, [](const Ref<IGameEventData>& data) { return data->Status() == GameEventStatus::Active; });
    }
    Notificator->SetActive(shown);
}

void ModeSelectItem::Describe(Fields<ModeSelectItem>& f) {
    f("ButtonImage", &ModeSelectItem::ButtonImage);
    f("ModeLabel", &ModeSelectItem::ModeLabel);
    f("ModeButton", &ModeSelectItem::ModeButton);
    f("ModeConfig", &ModeSelectItem::ModeConfig);
    f.Method("OnClick", &ModeSelectItem::OnClick);
}

// Takes the mode from the item's own link; SetData is public, so a screen can also fill the item
// with a mode directly.
void ModeSelectItem::OnEnable() {
    const Ref<IModeManager> modes = AppController::Mode();
    if (const Ref<IModeData> data = modes ? modes->Mode(ModeConfig.Id()) : nullptr)
        SetData(*data);
}

void ModeSelectItem::SetData(const IModeData& modeData) {
    // Kept for OnClick, which opens this config and not the link's.
    _modeConfig = modeData.Config();
    if (!_modeConfig)
        return;
    if (ButtonImage) {
        ButtonImage->SetSprite(_modeConfig->Icon.Config());
        ButtonImage->SetColor(Color::White);
    }
    if (ModeLabel)
        ModeLabel->SetText(LocalizedOrKey(_modeConfig->Title));
    if (ModeButton) {
        // The warning is set before the state, so a button that becomes disabled already has its
        // text.
        ModeButton->WarningDisabledText = _modeConfig->DisableWarningFormatted();
        ModeButton->SetEnabled(modeData.Available(), true, true);
    }
}

void ModeSelectItem::OnClick() {
    ModesUtility::SelectGameMode(_modeConfig, true);
}

void HeaderWindow::Describe(Fields<HeaderWindow>& f) {
    f("SettingsButton", &HeaderWindow::_settingsButton);
    f("CurrenciesButton", &HeaderWindow::_currenciesButton);
    f.Method("OpenSettings", &HeaderWindow::OpenSettings);
    f.Method("ActionShowCurrencies", &HeaderWindow::ActionShowCurrencies);
}

// Read once per enable: a change of screen while the header stays enabled does not alter the
// buttons. Both follow the screen's one setting.
void HeaderWindow::OnEnable() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    if (!screen)
        return;
    if (_settingsButton)
        _settingsButton->SetActive(screen->ShowSetting());
    if (_currenciesButton)
        _currenciesButton->SetActive(screen->ShowSetting());
}

void HeaderWindow::OpenSettings() {
    const SceneObjectLinkSafe& settings = UIPrefabConfig::Instance()->SettingsMain;
    // Content may come without a settings screen; this is logged and the press does nothing more.
    if (!settings.Id().Valid())
        return Log::Error("[HeaderWindow] The content has no settings screen");
    AppController::Window()->OpenScreen(settings.Id(), nullptr, false, true);
}

void HeaderWindow::ActionShowCurrencies() {
    CurrenciesPresenter::Open();
}

void QuitButton::Describe(Fields<QuitButton>& f) {
    f("ExitPopupText", &QuitButton::_exitPopupText);
    f.Method("ActionQuit", &QuitButton::ActionQuit);
}

// The question goes as nested data: the Popup shell is the window that opens, and it is told which
// content prefab to put inside and what to give it. The game exits only from the yes callback.
void QuitButton::ActionQuit() {
    const Ptr<PopupYesNo::Data> question = Make<PopupYesNo::Data>();
    question->LocalizationData = _exitPopupText;
    question->YesCallback = Action(this, [] { Runner::Exit(); });
    question->YesState = false;
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), question),
                                        false, false);
}

PrefabId RulesPopup::Prefab() {
    return UIPrefabConfig::Instance()->RulesPopup.Id();
}

void RulesPopup::Describe(Fields<RulesPopup>& f) {
    f.Base<PopupContent>();
    f("ContentText", &RulesPopup::ContentText);
    f.Method("OnCloseButtonClick", &RulesPopup::OnCloseButtonClick);
}

// The base class goes first. Without data the header and text are left as they are, and the header
// setter is called only if one has been assigned.
void RulesPopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    const Ptr<Data> data = GetData<Data>();
    if (!data)
        return;
    if (SetPopupHeader)
        SetPopupHeader(LocalizedOrKey(data->HeaderKey));
    if (ContentText)
        ContentText->SetText(LocalizedOrKey(data->Contentkey));
}

} // namespace corvane
