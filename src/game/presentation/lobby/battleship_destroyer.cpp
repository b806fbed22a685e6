/*
 * Puts carrier stages and the reactor into a wrecked or locked look and brings them back.
 * CheckWreck in the base class asks the battle log and the carrier for the state, then goes to
 * DoWreck or Restore, and the two kinds fill in DoWreck and ClearDestroy. A bought stage takes
 * another path: Unlock waits out a tutorial, and Repair plays the animation with input held and
 * starts the reactor after a delay. Disabling a view finishes what is pending and gives input
 * back. The shield countdown stands apart and follows the carrier's shield event.
 */
#include "game/presentation/lobby/battleship_destroyer.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/animation/animation_helpers.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

const Registered<BattleshipStageDestroyer, BattleshipReactorDestroyer, BattleshipShieldTimer> registered;

namespace {

DateTime ServerNow() {
    const Ref<ITimeManager> time = AppController::Time();
    // Without a time manager the device's own UTC clock is used, so the countdowns still have a
    // time to work from.
    return time ? time->SystemTimeUTC() : DateTime::UtcNow();
}

bool PlayScreenOnTop() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() &&
           screen->WindowData()->Prefab == UIPrefabConfig::Instance()->PlayWindow.Id();
}

void RepaintStage() {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->RepaintStage(false);
}

using Extensions::Show;

// A hard tutorial runs or is about to: the repair waits for it.
bool TutorialInTheWay() {
    const Ref<ITutorialManager> tutorials = AppController::Tutorial();
    return tutorials && (tutorials->HardStarted() || tutorials->CanStartHardTutorial());
}

// Jumps the playing clips to their end and holds them there.
void FinishClips(const Ref<AnimationPlayer>& animation) {
    if (!animation)
        return;
    // A normalized time of 1 is a clip's end. Sample then applies that pose to the scene, since
    // Stop by itself would leave the objects in the pose last drawn.
    for (const Ptr<ClipState>& state : animation->States())
        if (state->IsPlaying())
            state->SetNormalizedTime(1);
    animation->Sample();
    animation->Stop();
}

std::string TimeText(TimeSpan remaining) {
    return CommonUtility::FormatTimeSpan(remaining, 2, true, " ");
}

// A stage just bought is seen close while its rewards show and its repair plays; after that the lobby looks at the
// deck again, where the base menu's plates fit the screen. A lobby that has moved elsewhere meanwhile stays there.
void BackToTheDeck() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr;
    const Ptr<LobbySceneParameters> lobby = controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr;
    if (!lobby)
        return;
    const BattleshipMenuType menu = lobby->MenuType;
    if (menu != BattleshipMenuType::StageFake0 && menu != BattleshipMenuType::StageFake1 &&
        menu != BattleshipMenuType::StageFake2)
        return;
    if (const Ref<LobbyManager> manager = AppController::Lobby())
        manager->ToLobbyMenu(BattleshipMenuType::None, false);
}

} // namespace

void BattleshipDestroyer::Describe(Fields<BattleshipDestroyer>& f) {
    f("_platformIndex", &BattleshipDestroyer::_platformIndex);
    f("_destroyObjectTransform", &BattleshipDestroyer::_destroyObjectTransform);
    f("_clickButtonVisual", &BattleshipDestroyer::_clickButtonVisual);
    f("_restoreObject", &BattleshipDestroyer::_restoreObject);
    f.Method("ActionRestore", &BattleshipDestroyer::ActionRestore);
}

void BattleshipDestroyer::CheckWreck() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const bool destroyed = logs && logs->CheckPlatformDestroy(_platformIndex);
    _locked = carrier && carrier->IsLocked(_platformIndex);
    // Runs before Destroyed is updated: the stage's version tests the old flag to spawn a wreck
    // only when there was none. Enabled again while still destroyed, a stage therefore gets no
    // second wreck.
    if (destroyed || _locked)
        DoWreck();
    // A stage shown destroyed that no longer is (a butler took over, or the raid left the log) is restored, or its
    // wreck would stay and the restore would pass it by.
    const bool wasDestroyed = Destroyed;
    Destroyed = destroyed;
    if (wasDestroyed && !destroyed && !_locked) {
        // Set back for the moment because the stage's ClearDestroy reads it: with false, the stage
        // would not be repainted and would go on listening for windows. ClearDestroy then sets it
        // to false for good.
        Destroyed = true;
        Restore();
    }
}

void BattleshipDestroyer::OnEnable() {
    CheckWreck();
    // A locked view takes up the log events later, in Repair.
    if (!_locked)
        SubscribeLogs();
}

void BattleshipDestroyer::OnDisable() {
    UnsubscribeLogs();
}

void BattleshipDestroyer::SubscribeLogs() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return;
    // Called from OnEnable and again from Repair; removing first keeps one subscription of each
    // kind.
    UnsubscribeLogs();
    logs->PlatformRestored.Add(this, &BattleshipDestroyer::OnPlatformRestored);
    logs->PVPLogsChangedEvent.Add(this, &BattleshipDestroyer::OnLogsChanged);
}

void BattleshipDestroyer::UnsubscribeLogs() {
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs()) {
        logs->PlatformRestored.Remove(this, &BattleshipDestroyer::OnPlatformRestored);
        logs->PVPLogsChangedEvent.Remove(this, &BattleshipDestroyer::OnLogsChanged);
    }
}

void BattleshipDestroyer::OnPlatformRestored() {
    // The event names no platform, so every listening view gets it and those that are not
    // destroyed must ignore it.
    if (Destroyed && !_locked)
        Restore();
}

void BattleshipDestroyer::Restore() {
    Show(_restoreObject, true);
    Show(_clickButtonVisual, false);
    ClearDestroy();
}

void BattleshipDestroyer::ActionRestore() {
    if (_locked)
        return;
    // Only asks the log for the restore. The look changes in OnPlatformRestored, when the log
    // raises its event.
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->RestorePlatforms();
}

void BattleshipDestroyer::ClearDestroy() {
    Destroyed = false;
    // The member is emptied before the wreck is handed back, so a second call cannot return the
    // same object twice.
    if (const Ref<SceneObject> wreck = std::exchange(DestroyObj, nullptr))
        DestroyOrMoveToPool(wreck);
}

void BattleshipStageDestroyer::Describe(Fields<BattleshipStageDestroyer>& f) {
    f.Base<BattleshipDestroyer>();
    f("_platformGO", &BattleshipStageDestroyer::_platformGO);
    f("_repairButton", &BattleshipStageDestroyer::_repairButton);
    f("_repairAnimation", &BattleshipStageDestroyer::_repairAnimation);
    f("_reactorDestroyer", &BattleshipStageDestroyer::_reactorDestroyer);
    f("_timeGroup", &BattleshipStageDestroyer::_timeGroup);
    f("_offerTimer", &BattleshipStageDestroyer::_offerTimer);
    f("_timerText", &BattleshipStageDestroyer::_timerText);
    f("_repairReactorDelay", &BattleshipStageDestroyer::_repairReactorDelay);
    f("_repairLockInterfaceTime", &BattleshipStageDestroyer::_repairLockInterfaceTime);
}

void BattleshipStageDestroyer::OnEnable() {
    // Read before the base call, which refreshes _locked. A stage that was locked when switched
    // off and bought meanwhile gives true here and false afterwards, which starts the missed
    // repair. _repaired keeps one that has already begun its repair from doing so again.
    const bool wasLocked = _locked && !_repaired;
    BattleshipDestroyer::OnEnable();
    // OnDisable dropped this subscription, and DoWreck skips a wreck that is still standing, so it
    // has to be renewed here.
    if (Destroyed && !_watchingWindows)
        if (const Ref<IWindowManager> windows = AppController::Window()) {
            windows->WindowOpened.Add(this, &BattleshipStageDestroyer::OnWindowOpened);
            _watchingWindows = true;
        }
    // Bought while the view was off: the repair that it missed.
    if (wasLocked && !_locked)
        Unlock();
}

void BattleshipStageDestroyer::DoWreck() {
    const Ref<CarrierManager> carrier = AppController::Carrier();
    if (!carrier)
        return;
    const std::vector<PlatformId>& stages = carrier->Stages();
    // The index comes from authored data, so it is checked against the list before use. A stage
    // with no valid platform spawns no wreck and, if locked, goes on to the second branch.
    const bool onStage = _platformIndex >= 0 && static_cast<size_t>(_platformIndex) < stages.size() &&
                         stages[_platformIndex] != PlatformId::Invalid;
    if (onStage && !Destroyed) {
        const Ref<IPlatformManager> platforms = AppController::Platform();
        const Ptr<IPlatformData> platform = platforms ? platforms->GetPlatform(stages[_platformIndex]) : nullptr;
        const Ref<SceneObject> visual =
            platform && platform->Geometry() ? platform->Geometry()->DestroyVisual.Config() : nullptr;
        const Ref<IPoolManager> pools = AppController::Pool();
        if (visual && pools && pools->UIPool())
            DestroyObj = pools->UIPool()->Spawn(visual, _destroyObjectTransform);
        if (const Ref<IWindowManager> windows = AppController::Window(); windows && !_watchingWindows) {
            windows->WindowOpened.Add(this, &BattleshipStageDestroyer::OnWindowOpened);
            _watchingWindows = true;
        }
        // Sets the first state only; OnWindowOpened keeps the button in step as screens change.
        Show(_clickButtonVisual, PlayScreenOnTop());
        RepaintStage();
    } else if (_locked) {
        // Every locked stage hears of a purchase, with a buy config or without.
        carrier->PlatformCanRepairEvent.Remove(this, &BattleshipStageDestroyer::OnCanRepair);
        carrier->PlatformCanRepairEvent.Add(this, &BattleshipStageDestroyer::OnCanRepair);
        if (carrier->GetStageBuyConfig(_platformIndex))
            DestroyLock();
    }
}

void BattleshipStageDestroyer::OnWindowOpened(WindowBase& window) {
    // Windows that are not screens leave the button as it is.
    if (!dynamic_cast<ScreenBehaviour*>(&window))
        return;
    const bool play = PlayScreenOnTop();
    Show(_clickButtonVisual, play);
    if (play)
        RepaintStage();
}

// Gives a stage that is for sale its locked look. It runs again when the offer's availability
// changes, so it first drops the old subscription and hides the timer, and shows the timer only if
// a matching offer has time left.
void BattleshipStageDestroyer::DestroyLock() {
    _offerAvailability.Dispose();
    Show(_timeGroup, false);
    Show(_repairButton, true);
    Show(_platformGO, false);
    const Ref<CarrierManager> carrier = AppController::Carrier();
    if (carrier) {
        carrier->PlatformCanRepairEvent.Remove(this, &BattleshipStageDestroyer::OnCanRepair);
        carrier->PlatformCanRepairEvent.Add(this, &BattleshipStageDestroyer::OnCanRepair);
    }
    if (!_offerTimer || !_timeGroup)
        return;
    _offer = nullptr;
    const Ptr<MultiOfferStoreConfig> premium = carrier ? carrier->GetStagePremiumBuyConfig(_platformIndex) : nullptr;
    const Ref<IOfferManager> offers = AppController::Offer();
    // The offer is matched by config id; should several match, the last one is kept.
    if (premium && offers)
        for (const Ptr<IOfferStoreData>& offer : offers->Offers())
            if (offer && offer->Config() && offer->Config()->ConfigId() == premium->ConfigId())
                _offer = offer;
    if (!_offer)
        return;
    // Subscribed before the expiry test, so an offer with no time left now can still bring the
    // timer up when its availability changes.
    _offerAvailability = _offer->AvailableChangeEvent.Subscribe(
        this, [this](ConfigId<OfferStoreConfig>) { OnOfferAvailabilityChanged(); });
    if (_offer->ExpireTime() > ServerNow()) {
        if (const Ref<ITimeManager> time = AppController::Time()) {
            time->SecondEvent.Remove(this, &BattleshipStageDestroyer::UpdateOfferTimer);
            time->SecondEvent.Add(this, &BattleshipStageDestroyer::UpdateOfferTimer);
        }
        Show(_timeGroup, true);
        // An empty string differs from any time text, so the call below is sure to write the
        // label.
        _shownOfferTime.clear();
        UpdateOfferTimer();
    }
}

void BattleshipStageDestroyer::UpdateOfferTimer() {
    if (!_offer || !_timeGroup || !_offerTimer || _timerText.empty())
        return;
    const TimeSpan remaining = _offer->ExpireTime() - ServerNow();
    // At zero the group is hidden and the second event dropped.
    if (remaining.TotalSeconds() <= 0) {
        StopOfferTimer();
        return;
    }
    const std::string shown = TimeText(remaining);
    // The event comes every second, but the label is written only when the formatted text differs
    // from the last one.
    if (shown == _shownOfferTime)
        return;
    _shownOfferTime = shown;
    _offerTimer->SetText(Localized(_timerText, shown));
}

void BattleshipStageDestroyer::StopOfferTimer() {
    Show(_timeGroup, false);
    _shownOfferTime.clear();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Remove(this, &BattleshipStageDestroyer::UpdateOfferTimer);
}

void BattleshipStageDestroyer::OnOfferAvailabilityChanged() {
    _offerAvailability.Dispose();
    // A stage that is still locked looks for its offer afresh and subscribes again in DestroyLock;
    // one already repaired needs neither.
    if (_locked)
        DestroyLock();
}

void BattleshipStageDestroyer::OnCanRepair() {
    const Ref<CarrierManager> carrier = AppController::Carrier();
    // The event does not say which stage was bought, so each locked stage asks for its own index:
    // buying stage 1 leaves stage 2 waiting.
    if (!_locked || !carrier || carrier->IsLocked(_platformIndex))
        return;
    Unlock();
}

void BattleshipStageDestroyer::Unlock() {
    // Dropped first, because _locked stays true until the reactor step and another purchase in
    // between would start the repair a second time.
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->PlatformCanRepairEvent.Remove(this, &BattleshipStageDestroyer::OnCanRepair);
    RepaintStage();
    if (!TutorialInTheWay()) {
        Repair();
        return;
    }
    // The repair waits for a tutorial's end, and looks again at each one.
    if (const Ref<ITutorialManager> tutorials = AppController::Tutorial(); tutorials && !_waitingForTutorial) {
        // The flag keeps this to one subscription and tells StopWaitingForTutorial whether there
        // is one to remove.
        tutorials->TutorialCompleted.Add(this, &BattleshipStageDestroyer::OnTutorialCompleted);
        _waitingForTutorial = true;
    }
}

void BattleshipStageDestroyer::OnTutorialCompleted(const Ptr<TutorialConfig>&) {
    if (TutorialInTheWay())
        return;
    StopWaitingForTutorial();
    Repair();
}

void BattleshipStageDestroyer::StopWaitingForTutorial() {
    if (!std::exchange(_waitingForTutorial, false))
        return;
    if (const Ref<ITutorialManager> tutorials = AppController::Tutorial())
        tutorials->TutorialCompleted.Remove(this, &BattleshipStageDestroyer::OnTutorialCompleted);
}

void BattleshipStageDestroyer::Repair() {
    // Set at the very start, so a view switched off during the repair does not play it again when
    // enabled.
    _repaired = true;
    _offerAvailability.Dispose();
    StopOfferTimer();
    Show(_platformGO, true);
    Show(_repairButton, false);
    // With no animation there is nothing to wait for: the reactor follows at once and input is not
    // held.
    if (!_repairAnimation) {
        RepairReactor();
        SubscribeLogs();
        BackToTheDeck();
        return;
    }
    CameraController::SetMoveLocked(true);
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->SetBattleshipUIEnabled(false);
        input->SetCanvasUIEnabled(false);
    }
    // Remembers that camera and interface are held, so ReleaseLocks gives them back once, whether
    // the routine, OnDisable or OnDestroy gets there first.
    _holdsInput = true;
    // Lets OnDisable carry out the reactor step if the routine is stopped before its delay is
    // over.
    _reactorPending = true;
    // Tells OnDisable that the animation has been started and may need to be brought to its end.
    _repair = true;
    _repairAnimation->Play();
    StopRoutine(_repairRoutine);
    _repairRoutine = StartRoutine(RepairSequence());
    SubscribeLogs();
}

Routine BattleshipStageDestroyer::RepairSequence() {
    co_yield WaitRealSeconds(_repairReactorDelay);
    if (_reactorPending)
        RepairReactor();
    // Both times count from the start of the repair. With a delay of 2 and a lock time of 5 the
    // reactor starts at 2 seconds and input returns 3 seconds later, at 5; with a lock time of 1
    // the difference is held at 0 and input returns right after the reactor step.
    co_yield WaitRealSeconds(std::max(0.0f, _repairLockInterfaceTime - _repairReactorDelay));
    ReleaseLocks();
    BackToTheDeck();
}

void BattleshipStageDestroyer::RepairReactor() {
    _reactorPending = false;
    // Cleared only now, so during the delay the stage still counts as locked and
    // OnPlatformRestored and ActionRestore pass it by.
    _locked = false;
    if (_reactorDestroyer)
        _reactorDestroyer->Repair();
}

// Once: the timers that would give input back end with their owner.
void BattleshipStageDestroyer::ReleaseLocks() {
    if (!std::exchange(_holdsInput, false))
        return;
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->SetBattleshipUIEnabled(true);
        input->SetCanvasUIEnabled(true);
    }
    CameraController::SetMoveLocked(false);
}

void BattleshipStageDestroyer::ClearDestroy() {
    // Skipped for a stage that is not shown destroyed, as it has no wreck and no window
    // subscription to clear up.
    if (Destroyed) {
        RepaintStage();
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->WindowOpened.Remove(this, &BattleshipStageDestroyer::OnWindowOpened);
        _watchingWindows = false;
    }
    Show(_clickButtonVisual, false);
    if (_repairAnimation) {
        // A restore after a raid plays the same animation as a purchase, but leaves input and
        // camera free.
        _repair = true;
        _repairAnimation->Play();
    }
    // Has to come last: it clears Destroyed, which the clean-up above tests.
    BattleshipDestroyer::ClearDestroy();
}

void BattleshipStageDestroyer::OnDisable() {
    BattleshipDestroyer::OnDisable();
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->PlatformCanRepairEvent.Remove(this, &BattleshipStageDestroyer::OnCanRepair);
    // A repair that is still waiting is not lost: _locked stays true and _repaired false, so the
    // next OnEnable sees the stage bought and calls Unlock again.
    StopWaitingForTutorial();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Remove(this, &BattleshipStageDestroyer::UpdateOfferTimer);
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Remove(this, &BattleshipStageDestroyer::OnWindowOpened);
    _watchingWindows = false;
    _offerAvailability.Dispose();
    // Brings the animation to its end pose, or the stage would be left part of the way through its
    // repair.
    if (std::exchange(_repair, false))
        FinishClips(_repairAnimation);
    // The stopped routine can no longer repair the reactor or give input back, so the lines below
    // do what it had left. The camera is not sent back to the deck in this case.
    StopRoutine(_repairRoutine);
    if (_reactorPending)
        RepairReactor();
    ReleaseLocks();
}

void BattleshipStageDestroyer::OnDestroy() {
    // Has an effect only if input is still held at this point; otherwise the flag is already
    // false.
    ReleaseLocks();
}

void BattleshipReactorDestroyer::Describe(Fields<BattleshipReactorDestroyer>& f) {
    f.Base<BattleshipDestroyer>();
    f("_activeVisual", &BattleshipReactorDestroyer::_activeVisual);
    f("_destroyOff", &BattleshipReactorDestroyer::_destroyOff);
    f("_destroyOn", &BattleshipReactorDestroyer::_destroyOn);
    f("_animation", &BattleshipReactorDestroyer::_animation);
    f("_restoreClip", &BattleshipReactorDestroyer::_restoreClip);
    f("_brobotsAnimation", &BattleshipReactorDestroyer::_brobotsAnimation);
    f.Method("Repair", &BattleshipReactorDestroyer::Repair);
}

// Only switches objects and starts an animation. As nothing is spawned, it needs no test of
// Destroyed, unlike the stage's version, and repeats the same state at each enabling.
void BattleshipReactorDestroyer::DoWreck() {
    Show(_clickButtonVisual, true);
    Show(_activeVisual, false);
    for (const Ref<SceneObject>& object : _destroyOff)
        Show(object, false);
    for (const Ref<SceneObject>& object : _destroyOn)
        Show(object, true);
    // Started anew each time, because OnDisable finishes it.
    if (_brobotsAnimation)
        _brobotsAnimation->PlayAnimation();
}

void BattleshipReactorDestroyer::ClearDestroy() {
    BattleshipDestroyer::ClearDestroy();
    if (_brobotsAnimation)
        _brobotsAnimation->PlayNext();
    Show(_clickButtonVisual, false);
    // A handle in _restore means that the clip is already being played, so a second call does not
    // start it over.
    if (_restoreClip.empty() || !_animation || _restore)
        return;
    if (IsActiveAndEnabled() && Node().IsActiveInHierarchy()) {
        _restore = StartRoutine(RestoreRoutine());
    } else {
        // Off screen there is nothing to watch: the reactor takes the clip's end pose at once.
        _animation->Play(_restoreClip);
        FinishClips(_animation);
    }
}

Routine BattleshipReactorDestroyer::RestoreRoutine() {
    _animation->Play(_restoreClip);
    // Marks the clip as under way, so that OnDisable knows to bring it to its end.
    _repair = true;
    const Ref<AnimationPlayer> animation = _animation;
    // The condition holds its own reference to the player and also ends the wait if the player is
    // gone.
    co_yield WaitWhile([animation] { return animation && animation->IsPlaying(); });
    _repair = false;
    // Emptied so that a later wreck can be restored with the clip again.
    _restore = nullptr;
}

// The stage calls this as the delayed step of its own repair. A reactor that was locked had
// skipped the log events in OnEnable, so it takes them up here.
void BattleshipReactorDestroyer::Repair() {
    ClearDestroy();
    SubscribeLogs();
}

void BattleshipReactorDestroyer::OnDisable() {
    BattleshipDestroyer::OnDisable();
    StopRoutine(_restore);
    if (std::exchange(_repair, false) && _animation) {
        // Played again before finishing, because FinishClips moves only clips that are playing and
        // the disabled one may have stopped.
        _animation->Play(_restoreClip);
        FinishClips(_animation);
    }
    if (_brobotsAnimation)
        _brobotsAnimation->Finish();
}

void BattleshipShieldTimer::Describe(Fields<BattleshipShieldTimer>& f) {
    f("_timer", &BattleshipShieldTimer::_timer);
    f("_timerText", &BattleshipShieldTimer::_timerText);
}

void BattleshipShieldTimer::OnEnable() {
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->ShieldChangedEvent.Add(this, &BattleshipShieldTimer::CheckShield);
    // Reads the current state at once, since a shield may have begun or ended while the view was
    // off.
    CheckShield();
}

void BattleshipShieldTimer::OnDisable() {
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->ShieldChangedEvent.Remove(this, &BattleshipShieldTimer::CheckShield);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Remove(this, &BattleshipShieldTimer::UpdateText);
}

// Runs on enabling, on every shield change and when its own timer fires. In that last case the
// finish time has been reached, so it takes the branch that hides the timer and stops the updates.
void BattleshipShieldTimer::CheckShield() {
    if (!_timer)
        return;
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ref<ITimeManager> time = AppController::Time();
    _cancelTime = carrier ? carrier->ShieldFinishTime() : DateTime();
    // The earlier timer goes first, so a shield whose finish time has moved is not checked at the
    // old time.
    _shieldTimeToken.Dispose();
    if (!time || ServerNow() >= _cancelTime) {
        Show(_timer, false);
        if (time)
            time->SecondEvent.Remove(this, &BattleshipShieldTimer::UpdateText);
        return;
    }
    Show(_timer, true);
    // A shield can change while its countdown runs; removing first avoids a second update each
    // second.
    time->SecondEvent.Remove(this, &BattleshipShieldTimer::UpdateText);
    time->SecondEvent.Add(this, &BattleshipShieldTimer::UpdateText);
    // Writes the time now, so the timer does not show an old text until the next second.
    UpdateText();
    _shieldTimeToken = time->AddTimer(_cancelTime, Action(this, &BattleshipShieldTimer::CheckShield));
}

void BattleshipShieldTimer::UpdateText() {
    if (_timerText)
        _timerText->SetText(TimeText(_cancelTime - ServerNow()));
}

} // namespace corvane
