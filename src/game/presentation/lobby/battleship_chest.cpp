/*
 * Shows a queue's current chest as a spawned object with a countdown, and opens the queue's screen
 * on a tap. The element follows the queue: a change event or the expiry timer leads to Evaluate,
 * which swaps the object through Hide and Show if the chest differs. Show loads the prefab in a
 * routine and passes queue and chest to the new object's controller. From there the controller
 * counts down by itself on the second event, and stops when the chest ends or is replaced.
 */
#include "game/presentation/lobby/battleship_chest.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/items/common_utility.h"

namespace corvane {
namespace {

const Registered<BattleshipChestController> registeredController;
const Registered<BattleshipChestElement> registeredElement;

Ref<IChestQueueManager> ChestQueues() {
    return AppContainerHolder::GetOptional<IChestQueueManager>();
}

// Both interface layers must be enabled, and a second finger on the screen rules the tap out, so a
// pinch over the chest does not open it.
bool TapAllowed() {
    const Ref<IInputManager> input = AppController::Input();
    return input && input->BattleshipUIEnabled() && input->CanvasUIEnabled() && input->CanClick() &&
           Input::Get().TouchCount() <= 1;
}

// Compares config ids rather than pointers.
bool SameChest(const Ptr<ChestConfig>& a, const Ptr<ChestConfig>& b) {
    return ConfigId<ChestConfig>(a) == ConfigId<ChestConfig>(b);
}

} // namespace

// The chest object.

void BattleshipChestController::Describe(Fields<BattleshipChestController>& f) {
    f.Base<Component>();
    f("_soundPressed", &BattleshipChestController::_soundPressed);
    f("_timer", &BattleshipChestController::_timer);
    f("_timeFormat", &BattleshipChestController::_timeFormat);
    f.Method("ActionOpen", &BattleshipChestController::ActionOpen);
}

void BattleshipChestController::Initialize(Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest) {
    _chestQueue = std::move(queue);
    _chest = std::move(chest);
    Listen();
    // Fills the label at once instead of leaving it as authored until the next second.
    OnSecond();
}

void BattleshipChestController::Listen() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!time)
        return;
    // Both OnEnable and Initialize come here; removing first keeps it to one subscription.
    time->SecondEvent.RemoveAll(this);
    time->SecondEvent.Add(this, &BattleshipChestController::OnSecond);
    _listening = true;
}

void BattleshipChestController::OnEnable() {
    // Before Initialize there is no queue to count for; later, enabling the object again resumes
    // the countdown.
    if (_chestQueue)
        Listen();
}

void BattleshipChestController::OnDisable() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
    _listening = false;
}

void BattleshipChestController::OnSecond() {
    const Ref<IChestQueueManager> queues = ChestQueues();
    const Ref<ITimeManager> time = AppController::Time();
    if (!queues || !time || !_chestQueue)
        return;
    const ConfigId<ChestQueueConfig> queue(_chestQueue);
    const TimeSpan remaining = queues->GetExpireTime(queue, ConfigId<ChestConfig>(_chest)) - time->SystemTimeUTC();
    // The label runs while the queue still holds this chest and the time is not negative: at
    // exactly zero it still shows, one second later it is cleared. Removing the object is left to
    // the element.
    if (SameChest(queues->Chest(queue), _chest) && remaining >= TimeSpan::Zero) {
        if (_timer) {
            const std::string left = CommonUtility::FormatTimeSpan(remaining, 2, true, " ");
            _timer->SetText(_timeFormat.empty() ? left : Localized(_timeFormat, left));
        }
        return;
    }
    if (_timer)
        _timer->SetText("");
    time->SecondEvent.RemoveAll(this);
    _listening = false;
}

void BattleshipChestController::ActionOpen() {
    if (!TapAllowed())
        return;
    if (_soundPressed)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_soundPressed.Config().Get(), Ref<Object>(this));
    const Ref<IChestQueueManager> queues = ChestQueues();
    // Checked after the sound, so a tap on a chest that has just been replaced is heard but opens
    // nothing.
    if (queues && _chestQueue && SameChest(queues->Chest(ConfigId<ChestQueueConfig>(_chestQueue)), _chest))
        queues->OpenScreen(*_chestQueue);
}

// The place.

void BattleshipChestElement::Describe(Fields<BattleshipChestElement>& f) {
    f.Base<Component>();
    f("_queue", &BattleshipChestElement::_queue).Required();
}

void BattleshipChestElement::OnEnable() {
    const Ref<IChestQueueManager> queues = ChestQueues();
    if (!queues)
        return;
    queues->ChestChangeEvent.Add(this, &BattleshipChestElement::OnChestChanged);
    Show(queues->Chest(_queue.Id()));
}

void BattleshipChestElement::OnDisable() {
    if (const Ref<IChestQueueManager> queues = ChestQueues())
        queues->ChestChangeEvent.RemoveAll(this);
    // Also stops a load in progress, so no object appears after the place is switched off.
    Hide();
}

void BattleshipChestElement::OnChestChanged(const Ptr<ChestQueueConfig>& queue) {
    // The event comes for any queue; the others are ignored.
    if (ConfigId<ChestQueueConfig>(queue) == _queue.Id())
        Evaluate();
}

void BattleshipChestElement::Evaluate() {
    const Ref<IChestQueueManager> queues = ChestQueues();
    const Ptr<ChestConfig> current = queues ? queues->Chest(_queue.Id()) : nullptr;
    // A change that leaves the same chest current keeps the object, with no reload.
    if (SameChest(current, _chest))
        return;
    Hide();
    Show(current);
}

void BattleshipChestElement::Show(Ptr<ChestConfig> chest) {
    // Set before the load starts, because the callback compares against it. It is kept even if the
    // chest has no object to show, so Evaluate still knows which chest it dealt with.
    _chest = std::move(chest);
    if (!_chest)
        return;
    const Ref<IChestQueueManager> queues = ChestQueues();
    const Ref<ITimeManager> time = AppController::Time();
    // Brings Evaluate at the chest's end even if no change event comes then.
    if (queues && time)
        _expireTimer = time->AddTimer(queues->GetExpireTime(_queue.Id(), ConfigId<ChestConfig>(_chest)),
                                      Action(this, &BattleshipChestElement::Evaluate));
    const Ref<IAssetManager> assets = AppController::Assets();
    const SceneObjectLink& link = _chest->View.BattleshipElement;
    if (!assets || !link.Id().Valid())
        return;
    const Ptr<ChestQueueConfig> queue = _queue.Load();
    const Ptr<ChestConfig> shown = _chest;
    _loading = StartRoutine(assets->Load<SceneObject>(
        link.Id(), {this, [this, queue, shown](Ptr<SceneObject> prefab) {
                        // The chest can change while its prefab loads; a prefab that arrives for
                        // the earlier chest is dropped here.
                        if (!prefab || !SameChest(shown, _chest))
                            return;
                        _instance = Instantiate(Ref<SceneObject>(prefab.Get()), Ref<SceneObject>(&Node()));
                        if (!_instance)
                            return;
                        // A prefab without the controller is still shown, but gets no queue or
                        // chest.
                        if (const Ref<BattleshipChestController> controller =
                                _instance->GetComponent<BattleshipChestController>())
                            controller->Initialize(queue, shown);
                    }}));
}

// Undoes whatever Show has got to: the timer, a load under way or the finished object. Each member
// is emptied as it is ended, so a second call has nothing left to stop or destroy.
void BattleshipChestElement::Hide() {
    _expireTimer.Dispose();
    if (const RoutineHandle loading = std::exchange(_loading, nullptr))
        loading->Stop();
    if (const Ref<SceneObject> instance = std::exchange(_instance, nullptr))
        instance->Destroy();
    _chest = nullptr;
}

} // namespace corvane
