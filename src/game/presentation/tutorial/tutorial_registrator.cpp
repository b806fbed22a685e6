/*
 * Offers a screen's tutorials to the manager and carries out the steps of the one chosen. An
 * opened window or an enabled object leads to Init and UpdateTutorial; for a target, StartTutorial
 * makes the manager answer through OnTutorialStepChanged, and RegisterStep, ShowPointer and
 * StartStep put up the pointer and listen. Input, game events or frames then reach Complete, and
 * the manager sends the next step or the end. ClearStep undoes one step and ClearTutorial the
 * whole choice, including time scale, sounds and subscriptions, so they must run before another
 * begins.
 */
#include "game/presentation/tutorial/tutorial_registrator.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_base.h"
#include "game/ground/windows/window_data.h"
#include "game/ground/windows/window_transition.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/tutorial/tutorial_canvas.h"

namespace corvane {
namespace {

const Registered<TutorialPointInfo, TutorialRegistratorElement, TutorialGeneratedElement, TutorialRegistrator>
    registered;

// Compares the ids alone, so the entry's config need not be loaded.
bool Names(const TutorialPointInfo& entry, const TutorialConfig& config) {
    return entry.TutorialConfig.ConfigId() == config.ConfigId();
}

// A control on the point itself goes before one among its children; a null point gives null.
template <class T>
Ref<T> OnOrBelow(const Ref<SceneObject>& point) {
    if (!point)
        return nullptr;
    if (const Ref<T> own = point->GetComponent<T>())
        return own;
    return point->GetComponentInChildren<T>();
}

} // namespace

void TutorialPointInfo::Describe(Fields<TutorialPointInfo>& f) {
    f("TutorialConfig", &TutorialPointInfo::TutorialConfig);
    f("Step", &TutorialPointInfo::Step);
    f("IsTutorialTarget", &TutorialPointInfo::IsTutorialTarget);
    f("Priority", &TutorialPointInfo::Priority);
    f("StepObject", &TutorialPointInfo::StepObject);
    f("Offset", &TutorialPointInfo::Offset);
    f("OverUI", &TutorialPointInfo::OverUI);
    f("NeedLastStep", &TutorialPointInfo::NeedLastStep);
    f("HideIfPauseActive", &TutorialPointInfo::HideIfPauseActive);
    f("CheckedButtons", &TutorialPointInfo::CheckedButtons);
    f("CheckedToggles", &TutorialPointInfo::CheckedToggles);
    f("CheckedTriggers", &TutorialPointInfo::CheckedTriggers);
    f("CheckedClickableObjects", &TutorialPointInfo::CheckedClickableObjects);
}

void TutorialRegistratorElement::Describe(Fields<TutorialRegistratorElement>& f) {
    f("CheckedTutorials", &TutorialRegistratorElement::CheckedTutorials);
    f("ElementNumber", &TutorialRegistratorElement::ElementNumber);
    f("IsGeneratedTarget", &TutorialRegistratorElement::IsGeneratedTarget);
    f("NeedPlatformReward", &TutorialRegistratorElement::NeedPlatformReward);
    f("TutorialPoint", &TutorialRegistratorElement::TutorialPoint);
}

// True says that an entry names this config and step, not that there is a point: for a generated
// target the point stays null until its element exists. The search does not stop at a match, so
// the last matching entry fills data. PointInfo points into the entry or the generated element and
// is no copy.
bool TutorialRegistratorElement::TryGetActualTutorial(const TutorialConfig& config, int32_t step,
                                                      TutorialPointData& data) const {
    bool found = false;
    for (const TutorialPointInfo& entry : CheckedTutorials) {
        if (!Names(entry, config) || entry.Step != step)
            continue;
        found = true;
        data.PointInfo = &entry;
        data.TutorialPoint = nullptr;
        if (!IsGeneratedTarget) {
            data.TutorialPoint = TutorialPoint;
            continue;
        }
        const std::vector<Ref<TutorialGeneratedElement>> generated = GetGeneratedElementsForTutorial(entry);
        // ElementNumber counts from 0 in the order found. With two elements, 0 and 1 select one,
        // while 2 or -1 leaves the point null and the entry's own info in place. A selected
        // element replaces both, so its own step settings apply.
        if (ElementNumber >= 0 && ElementNumber < static_cast<int32_t>(generated.size())) {
            data.PointInfo = &generated[static_cast<size_t>(ElementNumber)]->PointInfo();
            data.TutorialPoint = generated[static_cast<size_t>(ElementNumber)]->Point();
        }
    }
    return found;
}

std::vector<Ref<TutorialGeneratedElement>>
TutorialRegistratorElement::GetGeneratedElementsForTutorial(const TutorialPointInfo& tutorial) const {
    // The search runs afresh on each call, so elements that have appeared since the last one are
    // included.
    std::vector<Ref<TutorialGeneratedElement>> found;
    if (!TutorialPoint)
        return found;
    for (const Ref<TutorialGeneratedElement>& element :
         TutorialPoint->GetComponentsInChildren<TutorialGeneratedElement>()) {
        if (element->PointInfo().TutorialConfig.ConfigId() != tutorial.TutorialConfig.ConfigId())
            continue;
        // A platform's reward is shown by the reward slots, which come with the reward screens.
        if (NeedPlatformReward)
            continue;
        found.push_back(element);
    }
    return found;
}

void TutorialGeneratedElement::Describe(Fields<TutorialGeneratedElement>& f) {
    f("_point", &TutorialGeneratedElement::_point);
    f("_pointInfo", &TutorialGeneratedElement::_pointInfo);
}

// An element that arrives late reports to the registrator above it if that has chosen a tutorial
// and still lacks a point. Once a point is set, further elements are passed over.
void TutorialGeneratedElement::OnEnable() {
    _registrator = Node().GetComponentInParent<TutorialRegistrator>();
    if (_registrator && _registrator->ActiveTutorial() && !_registrator->HasGeneratedPoint())
        _registrator->RegisterPoint();
}

void TutorialRegistrator::Describe(Fields<TutorialRegistrator>& f) {
    f("_elements", &TutorialRegistrator::_elements);
    f("_scrollWindow", &TutorialRegistrator::_scrollWindow);
}

// Life

void TutorialRegistrator::OnEnable() {
    _window = Node().GetComponentInParent<WindowBase>(Inactive::Include);
    if (_window) {
        // A target on a hidden page of a scroll window waits for page changes and tests its
        // visibility again in Init. The handler stays until Unsubscribe removes it, and _inited
        // stops the repeats.
        if (_scrollWindow && !Visible()) {
            _scroll = Node().GetComponentInParent<RoundPageScroll>(Inactive::Include);
            if (_scroll)
                _scroll->PageChangedEvent.Add(this, [this](int) { Init(); });
        }
        _window->OnAfterOpen.Add(this, &TutorialRegistrator::OnWindowOpened);
        _window->OnBeforeClose.Add(this, &TutorialRegistrator::OnWindowClosing);
        // The opening event of a window that is already open has passed, so Init is called
        // directly.
        if (_window->State() == WindowState::Open)
            Init();
        return;
    }
    if (!_scrollWindow)
        Init();
}

// Under a window a mere disable keeps the tutorial; the closing of the window or the destruction
// of this object cancels it.
void TutorialRegistrator::OnDisable() {
    if (!_window)
        CancelTutorial();
}

void TutorialRegistrator::OnDestroy() {
    // The manager keeps raw pointers to its targets, so this one has to leave the registry before
    // it is gone.
    CancelTutorial();
    if (_window) {
        _window->OnAfterOpen.RemoveAll(this);
        _window->OnBeforeClose.RemoveAll(this);
    }
}

void TutorialRegistrator::OnWindowOpened() {
    Init();
}

void TutorialRegistrator::OnWindowClosing() {
    CancelTutorial();
}

bool TutorialRegistrator::Visible() const {
    return ScreenHelper::VisibleOnScreen(Node());
}

void TutorialRegistrator::Init() {
    // _inited makes a second opening or page change do nothing until CancelTutorial resets it. On
    // a hidden page it stays unset, so the next page change tries again.
    if (_inited || (_scrollWindow && _scroll && !Visible()))
        return;
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    if (!manager)
        return;
    _inited = true;
    manager->Register(*this);
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    // The target is registered at once but chooses nothing under the loading screen.
    // _waitingForLoading also holds back an UpdateTutorial that the manager sends in the meantime.
    if (loading && loading->Active()) {
        _waitingForLoading = true;
        loading->HideScreenEvent.Add(this, [this] {
            // The handler takes itself off, so it serves one hiding of the loading screen.
            if (const Ref<ILoadscreenManager> screen = AppController::Loading())
                screen->HideScreenEvent.RemoveAll(this);
            _waitingForLoading = false;
            UpdateTutorial();
        });
        return;
    }
    UpdateTutorial();
}

// Unsubscribe goes first: ClearTutorial can make the manager broadcast that nothing is active, and
// this target should no longer hear it.
void TutorialRegistrator::CancelTutorial() {
    Unsubscribe();
    ClearTutorial();
    _inited = false;
}

void TutorialRegistrator::Unsubscribe() {
    if (const Ref<ITutorialManager> manager = AppController::Tutorial())
        manager->Unregister(*this);
    if (const Ref<ILoadscreenManager> loading = AppController::Loading())
        loading->HideScreenEvent.RemoveAll(this);
    _waitingForLoading = false;
    if (_scroll)
        _scroll->PageChangedEvent.RemoveAll(this);
}

// Choosing

Ptr<TutorialConfig> TutorialRegistrator::ActiveConfig() const {
    return _activeTutorial ? _activeTutorial->TutorialConfig.Load() : nullptr;
}

void TutorialRegistrator::Reset() {
    // ActiveConfig() reads _activeTutorial, so the config is kept before that is cleared.
    // CountClick falls back on it when a click arrives after the choice is gone.
    if (_activeTutorial)
        _prevActiveConfig = ActiveConfig();
    _activeTutorial = nullptr;
    _registratorElement = nullptr;
    _currentPoint = nullptr;
    DestroyPointer();
    UnbindControls();
}

void TutorialRegistrator::UpdateTutorial() {
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    if (!manager || _waitingForLoading)
        return;
    // Each update chooses from nothing: the old pointer and the bound controls go before the
    // entries are offered again.
    Reset();
    const TutorialPointInfo* chosen = nullptr;
    const TutorialRegistratorElement* chosenElement = nullptr;
    Ref<SceneObject> point;
    for (const TutorialRegistratorElement& element : _elements) {
        for (const TutorialPointInfo& entry : element.CheckedTutorials) {
            // Such an entry takes part just while the manager stands at its step.
            if (entry.NeedLastStep && entry.Step != manager->CurrentStep())
                continue;
            const Ptr<TutorialConfig> config = entry.TutorialConfig.Load();
            // The offer is made before the local comparison, because Check also records the
            // tutorial in the manager and may make it the active one. An entry that loses below
            // has still been offered.
            if (!manager->Check(config, entry.Priority))
                continue;
            // An entry of no priority never displaces a chosen one.
            if (chosen && !(entry.Priority != -1 && (chosen->Priority == -1 || entry.Priority < chosen->Priority)))
                continue;
            TutorialPointData data;
            if (!element.TryGetActualTutorial(*config, entry.Step, data))
                continue;
            chosen = data.PointInfo;
            chosenElement = &element;
            point = data.TutorialPoint;
            _step = entry.Step;
            // The first accepted entry speaks for its element. Later elements can still displace
            // it with a lower number, as 3 does 5; on a tie the earlier one stays.
            break;
        }
    }
    // A choice without a point is kept as well, so that a generated element that turns up later
    // can supply it through RegisterPoint.
    _activeTutorial = chosen;
    _registratorElement = chosenElement;
    _hasGeneratedPoint = point != nullptr;
    _currentPoint = point;
    const Ptr<TutorialConfig> config = ActiveConfig();
    if (!chosen || !config || !point)
        return;
    // A tutorial target runs the steps, with its timers on frames. Any other entry puts up a
    // pointer and waits for nothing, as when it shows the way to the screen with the real target.
    if (chosen->IsTutorialTarget) {
        _frameUpdates = true;
        // The manager calls OnTutorialStepChanged back before this returns, so the choice and its
        // point must be stored by now.
        manager->StartTutorial(chosen->Step);
    } else {
        // For a mere pointer the first step of the tutorial decides whether it is visible, not the
        // step of the entry.
        const StepConfig* first = config->Step(0);
        if (!first || first->HideVisual)
            return;
        _activeObject = SpawnPointer(*chosen, point);
    }
    MoveCamera();
}

// Fills in the point of a choice made before its generated element existed. When no point is
// found, nothing changes and the next element can try again.
void TutorialRegistrator::RegisterPoint() {
    const Ptr<TutorialConfig> config = ActiveConfig();
    if (!config || !_registratorElement)
        return;
    TutorialPointData data;
    if (!_registratorElement->TryGetActualTutorial(*config, _step, data) || !data.TutorialPoint)
        return;
    _activeTutorial = data.PointInfo;
    _currentPoint = data.TutorialPoint;
    _hasGeneratedPoint = true;
    // Its start delay, its timer and its retries run on frames, as for a control that was there from the start.
    if (_activeTutorial->IsTutorialTarget)
        _frameUpdates = true;
    RegisterStep(_step);
}

// Steps

void TutorialRegistrator::OnTutorialStepChanged(const TutorialConfig& config, int32_t step) {
    // The broadcast reaches the other targets too; those with another tutorial or none pass it
    // over.
    if (_activeTutorial && Names(*_activeTutorial, config))
        RegisterStep(step);
}

void TutorialRegistrator::RegisterStep(int32_t step) {
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    const Ptr<TutorialConfig> config = ActiveConfig();
    // The manager may have moved to another tutorial since this choice was made; a step is set up
    // just for the one that is active now.
    if (!config || !manager || !manager->CheckActiveCurrent(*config))
        return;
    // The old step is cleared while _stepConfig still describes it, since ClearStep takes the fade
    // time of the time scale from there.
    ClearStep();
    _step = step;
    _stepConfig = config->Step(step);
    // Of an unlock tutorial a target carries out only the steps that a target can end; the window runs the others.
    if (const auto* unlock = dynamic_cast<const UnlockTutorial*>(config.Get())) {
        const UnlockTutorialStep* shown = unlock->UnlockStep(step);
        if (!shown || (shown->StepType != UnlockStepType::Tutorial && shown->StepType != UnlockStepType::OpenMenuType &&
                       shown->StepType != UnlockStepType::OpenPresenter)) {
            // A step left to the window shows no pointer here, and the null _stepConfig keeps
            // OnTick and the event handlers from ending it.
            DestroyPointer();
            _stepConfig = nullptr;
            return;
        }
    }
    // OnTick counts the delay down and then makes the same two calls as below. A delay of 0 goes
    // straight on.
    if (_stepConfig && _stepConfig->StartDelay > 0) {
        _startDelaySubscribe = _stepConfig->StartDelay;
        return;
    }
    ShowPointer(step);
    StartStep();
}

void TutorialRegistrator::ShowPointer(int32_t step) {
    DestroyPointer();
    const Ptr<TutorialConfig> config = ActiveConfig();
    if (!config)
        return;
    // The step may belong to another element than the last one, so they are searched in order and
    // the first match is taken. Priorities play no part any more, as the tutorial is already
    // chosen.
    TutorialPointData found;
    for (const TutorialRegistratorElement& element : _elements) {
        TutorialPointData data;
        if (element.TryGetActualTutorial(*config, step, data)) {
            found = data;
            _registratorElement = &element;
            break;
        }
    }
    // What is not found keeps its old value: a step without an entry draws no pointer, but the
    // previous entry and point remain for SetButtonStep to bind to.
    if (found.PointInfo)
        _activeTutorial = found.PointInfo;
    if (found.TutorialPoint)
        _currentPoint = found.TutorialPoint;
    if (!found.TutorialPoint || (_stepConfig && _stepConfig->HideVisual))
        return;
    const Ref<SceneObject> pointer = SpawnPointer(*_activeTutorial, found.TutorialPoint);
    if (!pointer)
        return;
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    // A pointer made during a pause starts hidden if its entry asks for that, because the pause
    // broadcast has already gone by.
    pointer->SetActive(!(_activeTutorial->HideIfPauseActive && manager && manager->Paused()));
    if (_activeTutorial->OverUI && TutorialCanvas::Current())
        TutorialCanvas::Current()->ShowOverUITutorial(pointer, found.TutorialPoint);
    _activeObject = pointer;
    MoveCamera();
}

Ref<SceneObject> TutorialRegistrator::SpawnPointer(const TutorialPointInfo& entry, const Ref<SceneObject>& point) {
    const Ptr<TutorialConfig> config = entry.TutorialConfig.Load();
    // The entry's own object goes before the one that the tutorial gives for its pointers.
    const SceneObjectLink& link = entry.StepObject ? entry.StepObject : config->TutorialObject;
    const Ref<SceneObject> prefab = link ? link.Config() : nullptr;
    if (!prefab) {
        Log::Error("Tutorial object for {0} is not set", config->Name);
        return nullptr;
    }
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // The pool may take the pointer back with the control it sits on; it is then no longer this target's.
    const Ref<SceneObject> pointer = pool ? pool->Spawn(prefab, point, {this, &TutorialRegistrator::OnPointerDespawned})
                                          : Instantiate(prefab, point);
    if (pointer)
        pointer->SetLocalPosition(pointer->LocalPosition() + entry.Offset);
    return pointer;
}

// The comparison matters when a newer pointer is already in place: the return of an old one must
// not clear it.
void TutorialRegistrator::OnPointerDespawned(Ref<SceneObject> pointer) {
    if (_activeObject == pointer)
        _activeObject = nullptr;
}

void TutorialRegistrator::DestroyPointer() {
    // The member is emptied before the despawn, so a callback from the pool finds no match and
    // nothing is released twice.
    const Ref<SceneObject> pointer = std::exchange(_activeObject, nullptr);
    if (!pointer)
        return;
    // The marker tells a pooled pointer, which goes back to its pool, from an instantiated one,
    // which is destroyed.
    if (const Ref<PoolMarker> marker = pointer->GetComponent<PoolMarker>())
        marker->Despawn();
    else
        pointer->Destroy();
}

void TutorialRegistrator::StartStep() {
    _timer = 0;
    _distance = 0;
    // OnTouchEnd compares with this frame to leave out the press that ended the step before.
    _startFrame = Time::Frame();
    _startDelaySubscribe.reset();
    if (!_stepConfig) {
        // A step past the tutorial's list counts as started with nothing to wait for.
        _stepStarted = true;
        return;
    }
    _stepType = static_cast<int32_t>(_stepConfig->StepType);
    // A value of 0 sets no timer. With one set, the step ends after that time whatever its type,
    // even if the awaited act does not come.
    if (_stepConfig->CompleteTimer > 0)
        _tutorialCompleteSubscribe = _stepConfig->CompleteTimer;
    Tempo::PauseEvent.Add(this, &TutorialRegistrator::OnTempoPause);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const bool coop = gameplay && gameplay->Data() && gameplay->Data()->Coop;
    // A coop battle keeps its own time scale and sounds during a step.
    if (!coop) {
        Tempo::SetTimeScale(_stepConfig->GameplayTimeScale, _stepConfig->GameplayTimeScaleTime);
        if (_stepConfig->GameplayPauseSounds) {
            if (const Ref<ISoundManager> sounds = AppController::Sound()) {
                sounds->SetPauseState(true);
                // Records that this step paused the sounds, so ClearStep resumes them just in that
                // case.
                _pausedSounds = true;
            }
        }
    }
    // Both flags are set before the switch because a SlotUsed step may complete inside it. The
    // ClearStep that follows needs them to know that there is something to undo.
    _stepStarted = true;
    _listening = true;
    const Ref<IInputManager> input = AppController::Input();
    switch (_stepConfig->StepType) {
    case StepType::Tap:
        if (input)
            input->TouchEndEvent.Add(this, &TutorialRegistrator::OnTouchEnd);
        break;
    case StepType::Swipe:
        if (input)
            input->TouchMoveEvent.Add(this, &TutorialRegistrator::OnTouchMove);
        break;
    // This can set _stepStarted back to false when there is no point to bind to yet.
    case StepType::Button: SetButtonStep(); break;
    case StepType::FinishQuest:
        if (const Ref<IQuestManager> quests = AppController::Quests())
            quests->FinishEvent.Add(this, &TutorialRegistrator::OnQuestFinish);
        break;
    case StepType::SlotChange:
        if (const Ref<IShipManager> ships = AppController::Ship())
            ships->SlotChangeEvent.Add(this, &TutorialRegistrator::OnSlotChange);
        break;
    case StepType::WaitTrigger:
        if (gameplay)
            gameplay->TriggerCustomEvent.Add(this, &TutorialRegistrator::OnCustomTrigger);
        break;
    case StepType::SlotUsed: {
        const Ref<Ship> ship = gameplay && gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
        if (!ship)
            break;
        _slotPoints = ship->FindSlots(_stepConfig->SlotPointType, _stepConfig->SlotKind);
        // A slot used before the step began has already raised its event, so the step ends at
        // once. The return is needed, as Complete may have set up the next step on this same
        // object.
        if (std::ranges::any_of(_slotPoints, [](const Ref<SlotPoint>& slot) { return slot && slot->IsUsed(); })) {
            Complete();
            return;
        }
        for (const Ref<SlotPoint>& slot : _slotPoints)
            if (slot)
                slot->UsedEvent.Add(this, &TutorialRegistrator::OnSlotUsed);
        break;
    }
    // A Time step subscribes to nothing; OnTick compares its timer with Delay.
    default: break;
    }
}

void TutorialRegistrator::SetButtonStep() {
    const Ptr<TutorialConfig> config = ActiveConfig();
    // Past the last step there is nothing to bind. Marking it started keeps OnTick from trying
    // again.
    if (_activeTutorial && config && _step >= config->StepCount()) {
        _stepStarted = true;
        return;
    }
    _clickCount = 0;
    // A false _stepStarted makes OnTick call this method again on later frames until a point
    // exists.
    if (!_currentPoint) {
        _stepStarted = false;
        return;
    }
    // Earlier bindings go first, or one click could be counted twice after a second call.
    UnbindControls();
    const TutorialPointInfo& entry = *_activeTutorial;
    // Listed controls take the place of the search at the point. Buttons, toggles, triggers and
    // clickable objects are bound side by side, and a click on one of them counts toward the same
    // total.
    if (!entry.CheckedButtons.empty())
        _buttonControls = entry.CheckedButtons;
    else if (const Ref<Button> own = OnOrBelow<Button>(_currentPoint))
        _buttonControls.push_back(own);
    for (const Ref<Button>& button : _buttonControls)
        if (button)
            button->Clicked.Add(this, &TutorialRegistrator::OnButton);
    if (!entry.CheckedToggles.empty())
        _toggleControls = entry.CheckedToggles;
    else if (const Ref<Toggle> own = OnOrBelow<Toggle>(_currentPoint))
        _toggleControls.push_back(own);
    for (const Ref<Toggle>& toggle : _toggleControls)
        if (toggle)
            toggle->Changed.Add(this, &TutorialRegistrator::OnToggle);
    // A trigger is looked for at the point just when neither triggers nor clickable objects are
    // listed.
    if (!entry.CheckedTriggers.empty())
        _eventControls = entry.CheckedTriggers;
    else if (entry.CheckedClickableObjects.empty())
        if (const Ref<EventTrigger> own = OnOrBelow<EventTrigger>(_currentPoint))
            _eventControls.push_back(own);
    if (!entry.CheckedClickableObjects.empty()) {
        _clickableObjects = entry.CheckedClickableObjects;
        for (const Ref<ClickableObject>& clickable : _clickableObjects)
            if (clickable)
                clickable->OnClickEvent.Add(this, &TutorialRegistrator::OnClickable);
    }
    for (const Ref<EventTrigger>& trigger : _eventControls)
        if (trigger)
            trigger->PointerUp.Add(this, &TutorialRegistrator::OnTriggerUp);
    _stepStarted = true;
}

// Empties the lists after removing the handlers, so a repeated call finds nothing to do. Listed
// controls may be null, hence the tests.
void TutorialRegistrator::UnbindControls() {
    for (const Ref<Button>& button : _buttonControls)
        if (button)
            button->Clicked.RemoveAll(this);
    for (const Ref<Toggle>& toggle : _toggleControls)
        if (toggle)
            toggle->Changed.RemoveAll(this);
    for (const Ref<EventTrigger>& trigger : _eventControls)
        if (trigger)
            trigger->PointerUp.RemoveAll(this);
    for (const Ref<ClickableObject>& clickable : _clickableObjects)
        if (clickable)
            clickable->OnClickEvent.RemoveAll(this);
    _buttonControls.clear();
    _toggleControls.clear();
    _eventControls.clear();
    _clickableObjects.clear();
}

void TutorialRegistrator::OnTick() {
    // Set for tutorial targets; a mere pointer has no timers to run.
    if (!_frameUpdates)
        return;
    // Unscaled time is needed because the step itself may slow the game down: with a time scale of
    // 0 a scaled timer would stand still and the step could not end by time.
    const float delta = Time::UnscaledDelta();
    if (_startDelaySubscribe) {
        *_startDelaySubscribe -= delta;
        if (*_startDelaySubscribe > 0)
            return;
        // The delay is over, so it is emptied before the step starts; the frame's time is not
        // added to the new step's timer.
        _startDelaySubscribe.reset();
        ShowPointer(_step);
        StartStep();
        return;
    }
    // The step waits for a control. Just button steps are tried again here, once a frame.
    if (!_stepStarted) {
        if (_activeTutorial && _stepConfig && _stepConfig->StepType == StepType::Button)
            SetButtonStep();
        return;
    }
    _timer += delta;
    if (_tutorialCompleteSubscribe) {
        *_tutorialCompleteSubscribe -= delta;
        if (*_tutorialCompleteSubscribe <= 0) {
            // Emptied before Complete, which may start the next step and set its timer in the same
            // member. The return keeps the test below from judging that new step by this frame.
            _tutorialCompleteSubscribe.reset();
            Complete();
            return;
        }
    }
    // The comparison is strict: with a Delay of 2 the step ends on the first frame whose total is
    // above 2.
    if (_stepConfig && _stepConfig->StepType == StepType::Time && _timer > _stepConfig->Delay)
        Complete();
}

// What completes a step

void TutorialRegistrator::CountClick() {
    // With a ClickCount of 3 the first two clicks are just counted; with 0 or 1 the first one
    // completes the step.
    if (!_stepConfig || ++_clickCount < _stepConfig->ClickCount)
        return;
    // Unbinding before the report keeps another click on the same controls from being counted for
    // a step that is over.
    UnbindControls();
    // The choice is gone but the click was real: it is credited to the config that Reset kept,
    // with the last step number.
    if (!_activeTutorial) {
        if (_prevActiveConfig)
            Log::Warning("Tutorial fake completed {0}", _prevActiveConfig->Name);
        if (const Ref<ITutorialManager> manager = AppController::Tutorial(); manager && _prevActiveConfig)
            manager->CompleteStep(_prevActiveConfig, _step);
        return;
    }
    Complete();
}

void TutorialRegistrator::OnButton() {
    const Ref<IInputManager> input = AppController::Input();
    // A click made while the input manager refuses clicks, or with a second finger down, does not
    // count.
    if ((input && !input->CanClick()) || Input::Get().TouchCount() > 1)
        return;
    CountClick();
}

void TutorialRegistrator::OnTriggerUp(PointerEvent&) {
    OnButton();
}

void TutorialRegistrator::OnToggle(bool on) {
    // Switching off does not count, so a toggle that goes off because another was chosen leaves
    // the step open.
    if (on)
        CountClick();
}

void TutorialRegistrator::OnClickable(int) {
    CountClick();
}

void TutorialRegistrator::OnTouchEnd(Vector2) {
    // The press that ended the step before is told in the frame this step began: it ended before this step.
    if (Time::Frame() == _startFrame)
        return;
    // A tap before Delay has passed is dropped, not remembered: the player has to tap again.
    if (_stepConfig && _timer >= _stepConfig->Delay)
        Complete();
}

void TutorialRegistrator::OnTouchMove(Vector2, Vector2 delta) {
    if (!_stepConfig || _timer < _stepConfig->Delay)
        return;
    const Ref<IDpiManager> dpi = AppContainerHolder::GetOptional<IDpiManager>();
    // The lengths of the moves are summed, not the distance from the start: 30 out and 30 back
    // make 60 at a scale of 1. The sum runs over separate touches too, until ClearStep or
    // StartStep resets it.
    _distance += delta.Length() * (dpi ? dpi->Scale() : 1.0f);
    if (_distance >= _stepConfig->SwipeDistance)
        Complete();
}

void TutorialRegistrator::OnQuestFinish(const Ptr<IQuestData>& quest, const std::vector<Ptr<RewardResultBase>>&) {
    const Ptr<IQuestConfig> config = quest ? quest->Config() : nullptr;
    if (_stepConfig && config && _stepConfig->QuestConfig.ConfigId() == ConfigId<IQuestConfig>(config).Id)
        Complete();
}

void TutorialRegistrator::OnSlotChange(ItemSlotType slot) {
    // A step with slot type None accepts a change of any slot.
    if (_stepConfig && (_stepConfig->SlotType == ItemSlotType::None || _stepConfig->SlotType == slot))
        Complete();
}

void TutorialRegistrator::OnCustomTrigger(const TriggerCustomEventConfig& trigger) {
    const Ptr<TutorialConfig> config = ActiveConfig();
    // The trigger must be of the tutorial kind and name this tutorial; others leave the handler in
    // place.
    if (trigger.Event != StageCustomEvent::Tutorial || !config ||
        trigger.CheckedTutorial.ConfigId() != config->ConfigId())
        return;
    // The removal has to come before Complete. If the next step also waits for a trigger, its new
    // handler would otherwise be taken off here.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->TriggerCustomEvent.RemoveAll(this);
    Complete();
}

void TutorialRegistrator::OnSlotUsed(SlotPoint& slot) {
    if (!_stepConfig || slot.Type != _stepConfig->SlotPointType || slot.Kind != _stepConfig->SlotKind)
        return;
    // The list is taken out and its handlers removed before Complete, which may fill it with the
    // slots of the next step.
    for (const Ref<SlotPoint>& point : std::exchange(_slotPoints, {}))
        if (point)
            point->UsedEvent.RemoveAll(this);
    Complete();
}

// Runs while a step is on: StartStep adds this handler and ClearStep removes it.
void TutorialRegistrator::OnTempoPause(bool paused) {
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->SetPauseState(paused);
}

// Nothing is cleared here. CompleteStep calls back into this object with the next step or with the
// end, and those calls do the clearing. After this returns the fields may already describe another
// step, so callers do no more work behind it.
void TutorialRegistrator::Complete() {
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    const Ptr<TutorialConfig> config = ActiveConfig();
    if (manager && config)
        manager->CompleteStep(config, _step);
}

// Clearing

void TutorialRegistrator::ClearStep() {
    // Can be called with no step on: the flags and the optional timers tell what there is to undo.
    _startDelaySubscribe.reset();
    _tutorialCompleteSubscribe.reset();
    _timer = 0;
    _distance = 0;
    // Both flags are asked because a button step without a point sets _stepStarted to false
    // although StartStep has already changed the time scale. The 0.1 serves when no step config is
    // left to give a fade time.
    if (_listening || _stepStarted) {
        Tempo::PauseEvent.RemoveAll(this);
        Tempo::SetTimeScale(1, _stepConfig ? _stepConfig->GameplayTimeScaleTime : 0.1f);
    }
    if (std::exchange(_pausedSounds, false))
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->SetPauseState(false);
    if (TutorialCanvas::Current())
        TutorialCanvas::Current()->CancelShowTutorial();
    UnbindControls();
    // The handlers of all step types are removed without asking which one was added, so
    // _stepConfig need not match the step being cleared.
    if (std::exchange(_listening, false)) {
        if (const Ref<IInputManager> input = AppController::Input()) {
            input->TouchEndEvent.RemoveAll(this);
            input->TouchMoveEvent.RemoveAll(this);
        }
        if (const Ref<IQuestManager> quests = AppController::Quests())
            quests->FinishEvent.RemoveAll(this);
        if (const Ref<IShipManager> ships = AppController::Ship())
            ships->SlotChangeEvent.RemoveAll(this);
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->TriggerCustomEvent.RemoveAll(this);
    }
    for (const Ref<SlotPoint>& point : std::exchange(_slotPoints, {}))
        if (point)
            point->UsedEvent.RemoveAll(this);
    _stepStarted = false;
}

// The config is read before Reset drops the choice, so that the manager can be asked to let the
// tutorial go. CancelCheck does nothing if the manager has already moved on or an unlock tutorial
// is running.
void TutorialRegistrator::ClearTutorial() {
    ClearStep();
    const Ptr<TutorialConfig> config = ActiveConfig();
    if (const Ref<ITutorialManager> manager = AppController::Tutorial(); manager && config)
        manager->CancelCheck(*config);
    Reset();
    _frameUpdates = false;
    _stepConfig = nullptr;
}

// The manager's calls

void TutorialRegistrator::OnActiveTutorialChanged(const TutorialConfig* config) {
    // A target whose own tutorial has just become active keeps its choice.
    if (_activeTutorial && (!config || !Names(*_activeTutorial, *config)))
        ClearTutorial();
}

void TutorialRegistrator::OnTutorialCompleted() {
    // The call does not say which tutorial ended, so the choice is dropped whatever it was. The
    // new offers may pick another tutorial, or this one again if it is still open.
    if (_activeTutorial)
        ClearTutorial();
    UpdateTutorial();
}

void TutorialRegistrator::OnPauseActiveTutorial(const TutorialConfig* config, bool paused) {
    if (_activeTutorial && config && Names(*_activeTutorial, *config) && _activeObject)
        _activeObject->SetActive(!paused);
}

void TutorialRegistrator::MoveCamera() {
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    const Ptr<TutorialConfig> config = ActiveConfig();
    // While an unlock tutorial runs or could start, the manager leads the player through the
    // screens, and the lobby is not moved from here.
    if (!manager || manager->HardStarted() || manager->CanStartHardTutorial() || !config || !_currentPoint)
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    // The lobby moves just under the play window, and not while a window transition is on show.
    if (!screen || !screen->WindowData() || screen->WindowData()->Prefab != PlayWindow::Prefab() ||
        WindowTransition::IsShowActive())
        return;
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (!lobby)
        return;
    // The menu type goes before the camera tag; a tutorial with neither leaves the lobby where it
    // is.
    if (config->MenuType != BattleshipMenuType::None)
        lobby->ToLobbyMenu(config->MenuType, true);
    else if (config->CameraPointTag)
        lobby->ToLobbyMenu(config->CameraPointTag, true);
}

} // namespace corvane
