/*
 * Runs the partner's panel on two separate states: _state for the revival between the players and
 * _mateState for the partner's connection. Mission start picks the connection state, and
 * UpdatePanel draws it and attaches the battle events. From then on a tap or an event changes
 * _state, directly or through UpdateState, and UpdateMessage turns the result into what is
 * visible. The revival system decides what is allowed; the panel asks it before each step and
 * moves on only if the step went through. Subscriptions last from AttachEvents to DetachEvents,
 * not from enable to disable.
 */
#include "game/presentation/screens/battle/gameplay_ally.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/animation/animation_helpers.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle/enemy_content.h"

namespace corvane {
namespace {

const Registered<GameplayAlly> registered;

using Extensions::Show;

// A missing node counts as hidden, so callers need no null check of their own.
bool Shown(const Ref<SceneObject>& node) {
    return node && node->IsActive();
}

} // namespace

void GameplayAlly::Describe(Fields<GameplayAlly>& f) {
    f("ReviveRequestGroup", &GameplayAlly::ReviveRequestGroup);
    f("Wrap", &GameplayAlly::Wrap);
    f("CurrentRect", &GameplayAlly::CurrentRect);
    f("ResurrectConfirmation", &GameplayAlly::ResurrectConfirmation);
    f("Message", &GameplayAlly::Message);
    f("MateBorder", &GameplayAlly::MateBorder);
    f("MateUnavailable", &GameplayAlly::MateUnavailable);
    f("EmojiOpenButton", &GameplayAlly::EmojiOpenButton);
    f("AssistantAvatar", &GameplayAlly::AssistantAvatar);
    f("AssistantFlag", &GameplayAlly::AssistantFlag);
    f("EmojiGroup", &GameplayAlly::EmojiGroup);
    f("EmojiReceived", &GameplayAlly::EmojiReceived);
    f("EmojiReceivedText", &GameplayAlly::EmojiReceivedText);
    f("EmojiMenuOpen", &GameplayAlly::EmojiMenuOpen);
    f("EmojiMenuClose", &GameplayAlly::EmojiMenuClose);
    f("EmojiBubbleRightSprite", &GameplayAlly::EmojiBubbleRightSprite);
    f("EmojiBubbleLeftSprite", &GameplayAlly::EmojiBubbleLeftSprite);
    f("EmojiMenuCloseTimeout", &GameplayAlly::EmojiMenuCloseTimeout);
    f("DelayRemoveMateMsec", &GameplayAlly::DelayRemoveMateMsec);
    f("MateAnimation", &GameplayAlly::MateAnimation);
    f("MateStartSleep", &GameplayAlly::MateStartSleep);
    f("MateSleep", &GameplayAlly::MateSleep);
    f("MateEndSleep", &GameplayAlly::MateEndSleep);
    f("MateLost", &GameplayAlly::MateLost);
    f.Method("AllyClicked", &GameplayAlly::AllyClicked);
    f.Method("AcceptClicked", &GameplayAlly::AcceptClicked);
    f.Method("DeclineClicked", &GameplayAlly::DeclineClicked);
}

void GameplayAlly::OnCreate() {
    GameplayBehaviour::OnCreate();
    if (const IGameplayContext* context = ContextNullable()) {
        _remoteResurrect = context->RemoteResurrect();
        _social = context->Social();
    }
    // Only the mission's start and finish are listened to from creation; the other battle events
    // wait for AttachEvents. _listening records that this pair was added, so OnDestroy knows
    // whether there is anything to remove.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionStartEvent.Add(this, &GameplayAlly::OnMissionStart);
        gameplay->MissionFinishEvent.Add(this, &GameplayAlly::OnMissionFinish);
        _listening = true;
    }
}

void GameplayAlly::OnEnable() {
    _state = AllyState::Default;
    Show(EmojiGroup, false);
    Show(EmojiReceived, false);
    Show(ResurrectConfirmation, false);
    // A HUD that comes up after the start takes the battle as it stands.
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    // Subscriptions survive a disable, so _attached keeps a panel that is merely shown again from
    // going through the mission start a second time.
    if (data && data->State == GameplayState::Started && !_attached)
        OnMissionStart();
}

// Stops both routines but leaves the event subscriptions in place; those end in DetachEvents.
void GameplayAlly::OnDisable() {
    StopRoutine(_expireTimer);
    StopRoutine(_mateLeavedTimer);
    _isHelp = false;
}

void GameplayAlly::OnDestroy() {
    DetachEvents();
    if (std::exchange(_listening, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
            gameplay->MissionStartEvent.Remove(this, &GameplayAlly::OnMissionStart);
            gameplay->MissionFinishEvent.Remove(this, &GameplayAlly::OnMissionFinish);
        }
    GameplayBehaviour::OnDestroy();
}

// Having no network manager counts as playing alone.
bool GameplayAlly::IsSinglePlayer() const {
    const Ref<INetworkManager> network = AppController::Network();
    return !network || network->IsSinglePlayer();
}

// Reads both systems again, since there may have been no context when OnCreate ran; if there is
// none now either, the earlier references are kept. A partner is taken as Normal at first, and
// UpdatePanel corrects that at once when no remote player is connected.
void GameplayAlly::OnMissionStart() {
    if (const IGameplayContext* context = ContextNullable()) {
        _remoteResurrect = context->RemoteResurrect();
        _social = context->Social();
    }
    _mateState = IsSinglePlayer() ? MateState::None : MateState::Normal;
    UpdatePanel();
}

void GameplayAlly::OnMissionFinish() {
    DetachEvents();
}

void GameplayAlly::UpdatePanel() {
    const Ref<INetworkManager> network = AppController::Network();
    const bool connected = network && network->IsRemotePlayerConnected();
    switch (_mateState) {
    case MateState::Normal:
    case MateState::Sleep: {
        Show(Wrap, true);
        const Ref<IUserInfo> info = _social ? _social->RemoteUserInfo() : nullptr;
        // Without user info the panel is visible but passive: _isHelp makes AttachEvents and
        // AllyClicked return at once.
        _isHelp = !info;
        if (info) {
            // The old subscription has to go before the reference is replaced, as afterwards the
            // previous info can no longer be reached from here.
            if (_companionInfo)
                _companionInfo->UpdateEvent.RemoveAll(this);
            _companionInfo = info;
            if (info->Loaded())
                ShowCompanion(*info);
            else
                info->UpdateEvent.Add(this, &GameplayAlly::OnCompanionUpdate);
        }
        AttachEvents();
        UpdateMessage();
        // Comes last because it overrides what was just drawn: it moves the state to Leaved,
        // closes the menu and starts the timer for the lost clip.
        if (!connected)
            PartnerLeft();
        break;
    }
    // Nothing to draw here, as PartnerLeft has already changed the panel by the time this state is
    // seen.
    case MateState::Leaved:
        if (connected)
            Log::Error("Error: Leaved remote player state. Did remote rose?");
        break;
    case MateState::None:
        for (const Ref<SceneObject>& node : {Wrap, EmojiGroup, EmojiReceived, ReviveRequestGroup})
            Show(node, false);
        if (Message)
            Message->Node().SetActive(false);
        break;
    default: Log::Error("Uncknown state: {0}", static_cast<int32_t>(_mateState)); break;
    }
}

void GameplayAlly::ShowCompanion(IUserInfo& info) {
    if (AssistantAvatar)
        AssistantAvatar->SetSprite(Load(info.Avatar().Icon().Id()));
    if (AssistantFlag)
        AssistantFlag->SetSprite(Load(info.Country().Icon().Id()));
}

// Serves a profile that was not loaded when the panel was drawn. The first update with the right
// Uid fills in the avatar and flag and ends the subscription; updates for another user are
// ignored.
void GameplayAlly::OnCompanionUpdate(IUserInfo& info) {
    if (!_companionInfo || info.Uid() != _companionInfo->Uid())
        return;
    _companionInfo->UpdateEvent.RemoveAll(this);
    ShowCompanion(info);
}

// The _attached guard keeps a repeated UpdatePanel from subscribing twice, which would run each
// handler twice per event. Accept and decline share one handler, because the panel reacts to both
// by asking the revival system afresh.
void GameplayAlly::AttachEvents() {
    if (_isHelp || _attached)
        return;
    _attached = true;
    if (_remoteResurrect) {
        _remoteResurrect->RemoteResurrectRequestEvent.Add(this, &GameplayAlly::OnRequest);
        _remoteResurrect->RemoteResurrectAnswerEvent.Add(this, &GameplayAlly::OnAnswer);
        _remoteResurrect->RemoteResurrectAnswerAcceptEvent.Add(this, &GameplayAlly::OnAnswerDecided);
        _remoteResurrect->RemoteResurrectAnswerDeclineEvent.Add(this, &GameplayAlly::OnAnswerDecided);
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->RemotePlayerLeaveEvent.Add(this, &GameplayAlly::OnRemoteLeave);
        gameplay->PlayerShipSpawnEvent.Add(this, &GameplayAlly::OnPlayerSpawn);
        gameplay->RemotePlayerSpawnEvent.Add(this, &GameplayAlly::OnRemoteSpawn);
        gameplay->RemotePlayerSleepEvent.Add(this, &GameplayAlly::OnRemoteSleep);
        gameplay->PlayerShipDeadEvent.Add(this, &GameplayAlly::OnPlayerDead);
        gameplay->EmojiEvent.Add(this, &GameplayAlly::OnEmoji);
    }
    // OnEnable hides the emoji group, so its items are inactive at this point and have to be
    // included in the search explicitly.
    if (EmojiGroup)
        for (const Ref<hud::EmojiItem>& item : EmojiGroup->GetComponentsInChildren<hud::EmojiItem>(Inactive::Include))
            item->EmojiClickEvent.Add(this, &GameplayAlly::OnEmojiItemClick);
}

void GameplayAlly::DetachEvents() {
    if (_isHelp)
        return;
    if (const Ref<IUserInfo> info = std::exchange(_companionInfo, nullptr))
        info->UpdateEvent.RemoveAll(this);
    StopEmojiTick();
    // Both the mission's finish and the destruction of the panel lead here; clearing the flag in
    // the same step as testing it makes the later call stop at this line.
    if (!std::exchange(_attached, false))
        return;
    if (_remoteResurrect) {
        _remoteResurrect->RemoteResurrectRequestEvent.RemoveAll(this);
        _remoteResurrect->RemoteResurrectAnswerEvent.RemoveAll(this);
        _remoteResurrect->RemoteResurrectAnswerAcceptEvent.RemoveAll(this);
        _remoteResurrect->RemoteResurrectAnswerDeclineEvent.RemoveAll(this);
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->RemotePlayerLeaveEvent.RemoveAll(this);
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->RemotePlayerSpawnEvent.RemoveAll(this);
        gameplay->RemotePlayerSleepEvent.RemoveAll(this);
        gameplay->PlayerShipDeadEvent.RemoveAll(this);
        gameplay->EmojiEvent.RemoveAll(this);
    }
    if (EmojiGroup)
        for (const Ref<hud::EmojiItem>& item : EmojiGroup->GetComponentsInChildren<hud::EmojiItem>(Inactive::Include))
            item->EmojiClickEvent.RemoveAll(this);
}

// Turns a refusal, thrown as StateError, into a logged warning and false. Other exceptions pass
// through to the caller.
bool GameplayAlly::Try(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const StateError& error) {
        Log::Warning("[GameplayAlly] {0}", error.what());
        return false;
    }
}

// One tap means different things by state: it toggles the emoji menu, asks for a life or gives
// one. When the system refuses, the method returns with _state unchanged, so the same tap can be
// tried again.
void GameplayAlly::AllyClicked() {
    if (_isHelp)
        return;
    switch (_state) {
    case AllyState::Default: {
        // The portrait taps here too: while the menu's own button is off (the partner sleeps or is gone), no menu.
        const bool open = !Shown(EmojiGroup) && (!EmojiOpenButton || EmojiOpenButton->ClickEnabled);
        Show(EmojiGroup, open);
        // The countdown is stopped on closing as well as on opening, so an old one can't shut a
        // newer menu. With a timeout of 3, opening at second 0, closing at 1 and opening at 2
        // keeps the menu up until 5, not 3.
        StopRoutine(_expireTimer);
        if (open) {
            Log::Warning("ObservableUtils.Timer(1.0f, CloseEmojiMenu)");
            _expireTimer = StartRoutine(EmojiMenuTimer(EmojiMenuCloseTimeout));
        }
        break;
    }
    case AllyState::RequestHelp:
        if (!_remoteResurrect || !Try([this] { _remoteResurrect->SendResurrectRequest(); }))
            return;
        _state = AllyState::RequestWaiting;
        break;
    case AllyState::NeedHelp:
        if (!_remoteResurrect || !Try([this] { _remoteResurrect->SendResurrect(); }))
            return;
        _state = AllyState::AnswerWaiting;
        break;
    // Taps are swallowed while a reply is pending, so a request or a life is not sent twice.
    case AllyState::RequestWaiting:
    case AllyState::AnswerWaiting: return;
    }
    UpdateMessage();
}

// Derives the label and the request group from _state alone, so it has to follow each change of
// _state. The label and the group are not shown together: waiting shows WAIT in the label, while
// NeedHelp shows only the group. In the Default state both are hidden and the label's text is left
// as it was.
void GameplayAlly::UpdateMessage() {
    const char* text = nullptr;
    bool message = false;
    bool request = false;
    switch (_state) {
    case AllyState::Default: break;
    case AllyState::NeedHelp:
        text = "Help!";
        request = true;
        break;
    case AllyState::RequestHelp:
        text = "Help me!";
        message = true;
        break;
    case AllyState::RequestWaiting:
    case AllyState::AnswerWaiting:
        text = "Wait";
        message = true;
        break;
    }
    if (Message) {
        if (text)
            Message->SetText(Text::ToUpper(text));
        Message->Node().SetActive(message);
    }
    Show(ReviveRequestGroup, request);
}

// Works the state out afresh from the revival system. It yields only Default, NeedHelp or
// RequestHelp, so a call during RequestWaiting or AnswerWaiting ends the wait.
void GameplayAlly::UpdateState() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    _state = AllyState::Default;
    // From Completed onwards the battle offers no revival, whatever the system would still allow.
    if ((data && data->State >= GameplayState::Completed) || !_remoteResurrect)
        return;
    if (_remoteResurrect->CanSendResurrect())
        _state = AllyState::NeedHelp;
    else if (_remoteResurrect->CanSendResurrectRequest())
        _state = AllyState::RequestHelp;
}

Routine GameplayAlly::EmojiMenuTimer(float seconds) {
    co_yield WaitSeconds{seconds};
    CloseEmojiMenu();
}

void GameplayAlly::CloseEmojiMenu() {
    Log::Warning("CloseEmojiMenu Run()");
    StopRoutine(_expireTimer);
    Show(EmojiGroup, false);
    UpdateMessage();
}

void GameplayAlly::OnEmojiItemClick(int32_t) {
    StopRoutine(_expireTimer);
    Show(EmojiGroup, false);
    UpdateMessage();
}

// Shows the partner's emoji in the bubble; an id the config doesn't know is dropped before
// anything changes on screen.
void GameplayAlly::OnEmoji(int32_t emojiId) {
    const SocialManagerConfig* social = SocialManagerConfig::Instance().Get();
    const std::optional<std::string> text = social ? social->GetEmoji(emojiId) : std::nullopt;
    if (!text)
        return;
    if (EmojiReceivedText)
        EmojiReceivedText->SetText(*text);
    Show(EmojiReceived, true);
    const Ref<ITimeManager> time = AppController::Time();
    _emojiStartShowedTime = time ? time->SystemTimeUTC() : DateTime::UtcNow();
    // A bubble may still be up from an earlier emoji. Dropping its tick first keeps a single
    // subscription, and the new start time extends the display: emojis at seconds 0 and 2 leave
    // the bubble up until about 5.
    StopEmojiTick();
    if (time) {
        time->TickEvent.Add(this, &GameplayAlly::OnEmojiTick);
        _ticking = true;
    }
}

void GameplayAlly::OnEmojiTick() {
    const Ref<ITimeManager> time = AppController::Time();
    // The bubble goes at the first tick that finds the full time elapsed: 2999 ms still returns
    // here, 3000 ms goes on to hide it.
    if (!time || (time->SystemTimeUTC() - _emojiStartShowedTime).TotalMilliseconds() < EmojiShowMilliseconds)
        return;
    StopEmojiTick();
    Show(EmojiReceived, false);
}

void GameplayAlly::StopEmojiTick() {
    if (!std::exchange(_ticking, false))
        return;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &GameplayAlly::OnEmojiTick);
}

// The system is asked again because a request may arrive when this player has no life to give; it
// is then ignored.
void GameplayAlly::OnRequest() {
    if (!_remoteResurrect || !_remoteResurrect->CanSendResurrect())
        return;
    _state = AllyState::NeedHelp;
    UpdateMessage();
}

// A life has been offered: the WAIT text gives way to the confirmation, which AcceptClicked,
// DeclineClicked or a respawn closes.
void GameplayAlly::OnAnswer() {
    _state = AllyState::Default;
    UpdateMessage();
    Show(ResurrectConfirmation, true);
}

// If the system refuses, the confirmation stays open and the player can choose again. With no
// revival system at all there is nothing to send, and the confirmation just closes.
void GameplayAlly::AcceptClicked() {
    if (_remoteResurrect && !Try([this] { _remoteResurrect->AcceptRemoteResurrect(); }))
        return;
    Show(ResurrectConfirmation, false);
    UpdateState();
    UpdateMessage();
}

void GameplayAlly::DeclineClicked() {
    if (_remoteResurrect && !Try([this] { _remoteResurrect->DeclineRemoteResurrect(); }))
        return;
    Show(ResurrectConfirmation, false);
    UpdateState();
    UpdateMessage();
}

void GameplayAlly::OnAnswerDecided() {
    UpdateState();
    UpdateMessage();
}

void GameplayAlly::OnRemoteSpawn(const Ref<Ship>&) {
    UpdateState();
    UpdateMessage();
}

void GameplayAlly::OnPlayerSpawn(const Ref<Ship>&, SpawnType) {
    // Back by other means: the life on offer is not needed.
    if (Shown(ResurrectConfirmation)) {
        // Closed before the decline is sent, and the result of Try is not used, so a refusal can't
        // leave the confirmation over a living player.
        Show(ResurrectConfirmation, false);
        if (_remoteResurrect)
            Try([this] { _remoteResurrect->DeclineRemoteResurrect(); });
    }
    if (!IsSinglePlayer()) {
        UpdateState();
        UpdateMessage();
    }
}

void GameplayAlly::OnPlayerDead(const Ref<Ship>&, DamageReason) {
    if (IsSinglePlayer())
        return;
    UpdateState();
    UpdateMessage();
}

void GameplayAlly::OnRemoteSleep(bool isSleep) {
    if (isSleep)
        FallAsleep();
    else
        WakeUp();
}

// Works only from Normal, so a repeated sleep event doesn't restart the clips. The falling asleep
// clip plays once, with the sleeping clip queued behind it.
void GameplayAlly::FallAsleep() {
    if (_mateState != MateState::Normal)
        return;
    ResetClip(MateStartSleep);
    ResetClip(MateSleep);
    PlayClip(MateStartSleep, MateSleep);
    CloseEmojiMenu();
    _mateState = MateState::Sleep;
    if (MateBorder)
        MateBorder->Alpha = 0.5f;
    SetEmojiButton(false);
}

// Works only from Sleep. A wake event that arrives after the partner has left is therefore
// ignored, and Leaved holds until the next mission start.
void GameplayAlly::WakeUp() {
    if (_mateState != MateState::Sleep)
        return;
    ResetClip(MateSleep);
    ResetClip(MateEndSleep);
    PlayClip(MateEndSleep);
    _mateState = MateState::Normal;
    if (MateBorder)
        MateBorder->Alpha = 1;
    SetEmojiButton(true);
}

void GameplayAlly::OnRemoteLeave() {
    PartnerLeft();
    UpdatePanel();
}

void GameplayAlly::PartnerLeft() {
    // Must run before the state becomes Leaved, as its own guard accepts only Normal. If the
    // partner was already asleep it does nothing, which is why the menu and the button are dealt
    // with again below.
    FallAsleep();
    _mateState = MateState::Leaved;
    CloseEmojiMenu();
    SetEmojiButton(false);
    StopRoutine(_mateLeavedTimer);
    // The delay is kept in milliseconds and the routine takes seconds: 1500 gives 1.5, and the
    // default of 1 gives 0.001, almost at once.
    _mateLeavedTimer = StartRoutine(MateLeavedTimer(static_cast<float>(DelayRemoveMateMsec) / 1000.0f));
    // Nobody is left to answer a request or to wait for, so the revival ends here too.
    UpdateState();
    UpdateMessage();
}

Routine GameplayAlly::MateLeavedTimer(float seconds) {
    // Neither this nor the panel's clips slow down with a battle that sleeps while nobody flies.
    co_yield WaitRealSeconds{seconds};
    ResetClip(MateLost);
    PlayClip(MateLost);
}

void GameplayAlly::SetEmojiButton(bool enabled) {
    if (!EmojiOpenButton)
        return;
    EmojiOpenButton->SetEnabled(enabled, false);
    EmojiOpenButton->ButtonEffect = enabled;
}

void GameplayAlly::ResetClip(const Ptr<AnimationClip>& clip) {
    if (!MateAnimation || !clip)
        return;
    // The reset goes by clip name, so the player must have a state under that name first.
    if (!MateAnimation->State(clip->Name()))
        MateAnimation->AddClip(clip);
    AnimationUtils::ResetAnimation(MateAnimation.Get(), clip->Name());
}

void GameplayAlly::PlayClip(const Ptr<AnimationClip>& clip, const Ptr<AnimationClip>& queued) {
    if (!MateAnimation || !clip)
        return;
    MateAnimation->Play(clip);
    if (queued) {
        // Queueing also goes by name, so a clip the player doesn't have yet is added beforehand.
        if (!MateAnimation->State(queued->Name()))
            MateAnimation->AddClip(queued);
        MateAnimation->PlayQueued(queued->Name());
    }
}

} // namespace corvane
