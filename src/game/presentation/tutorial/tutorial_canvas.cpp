/*
 * Puts tutorials on screen in two independent ways: it keeps a pointer object over a target, and
 * it runs the window of an unlock tutorial. The pointer is set by ShowOverUITutorial and moved on
 * each late tick until it is cancelled or the canvas is disabled. The window follows the tutorial
 * manager's events, which are subscribed in OnEnable and dropped in OnDisable. _currentTutorial,
 * _currentStep and _unlockWindow together record what is shown, and the handlers compare against
 * them to ignore repeats and other tutorials.
 */
#include "game/presentation/tutorial/tutorial_canvas.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/presentation/screens/tutorial/unlock_tutorial.h"

namespace corvane {
namespace {
const Registered<TutorialCanvas> registered;
}

void TutorialCanvas::Describe(Fields<TutorialCanvas>& f) {
    f("_defaultParent", &TutorialCanvas::_defaultParent);
    f("_openSound", &TutorialCanvas::_openSound);
}

void TutorialCanvas::OnCreate() {
    _current = this;
}

void TutorialCanvas::OnDestroy() {
    // Another canvas may have taken the place since, and its entry must not be wiped by the old
    // one going away.
    if (_current.Get() == this)
        _current = nullptr;
}

void TutorialCanvas::OnEnable() {
    const Ref<ITutorialManager> manager = AppController::Tutorial();
    if (!manager)
        return;
    manager->TutorialCompleted.Add(this, &TutorialCanvas::OnCompleted);
    manager->TutorialStepChanged.Add(this, &TutorialCanvas::OnStepChanged);
    manager->UnlockAnimationCanceled.Add(this, &TutorialCanvas::OnAnimationCanceled);
    // A canvas that comes after the step was told shows it all the same.
    const Ptr<UnlockTutorial> running = manager->ActiveConfig().As<UnlockTutorial>();
    if (running && manager->HardStarted() && manager->CurrentStep() >= 0 && !_unlockWindow)
        OnStepChanged(running, manager->CurrentStep());
}

void TutorialCanvas::OnDisable() {
    if (const Ref<ITutorialManager> manager = AppController::Tutorial()) {
        manager->TutorialCompleted.RemoveAll(this);
        manager->TutorialStepChanged.RemoveAll(this);
        manager->UnlockAnimationCanceled.RemoveAll(this);
    }
    // This stops the pointer alone; an open unlock window and the record of its tutorial are kept.
    Unregister();
}

void TutorialCanvas::ShowOverUITutorial(const Ref<SceneObject>& pointer, const Ref<SceneObject>& point) {
    _tutorialObject = pointer;
    _tutorialPoint = point;
    if (pointer && _defaultParent) {
        // The local scale is read before the move and put back after it, so that a change of
        // parent does not resize the pointer.
        const Vector3 scale = pointer->LocalScale();
        pointer->SetParent(_defaultParent);
        pointer->SetLocalScale(scale);
    }
    _following = true;
}

void TutorialCanvas::CancelShowTutorial() {
    Unregister();
}

void TutorialCanvas::Unregister() {
    _following = false;
    _tutorialObject = nullptr;
    _tutorialPoint = nullptr;
}

void TutorialCanvas::OnLateTick() {
    // If either object is gone, the pointer is simply left where it is.
    if (_following && _tutorialObject && _tutorialPoint)
        _tutorialObject->SetPosition(_tutorialPoint->Position());
}

void TutorialCanvas::OnStepChanged(const Ptr<TutorialConfig>& config, int32_t step) {
    const Ptr<UnlockTutorial> unlock = config.As<UnlockTutorial>();
    if (!unlock)
        return;
    const bool same = _currentTutorial && _currentTutorial->ConfigId() == unlock->ConfigId();
    // The manager and a target can both tell the step; the window shows it once.
    if (same && _unlockWindow && _currentStep == step)
        return;
    // Recorded before the window is made. If that fails, _unlockWindow stays null, so the next
    // call, even for the same step, gets past the test above and tries again.
    _currentTutorial = unlock;
    _currentStep = step;
    // A step from 2 to 3 of one tutorial keeps its window and just changes the content. A
    // different tutorial closes the old window and spawns its own, with the opening sound.
    if (!_unlockWindow || !same) {
        if (_unlockWindow)
            _unlockWindow->Close();
        _unlockWindow = nullptr;
        const Ref<SceneObject> prefab = unlock->UnlockPrefab ? unlock->UnlockPrefab.Config() : nullptr;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->CommonUIPool() : nullptr;
        const Ref<SceneObject> parent = _defaultParent ? _defaultParent : Ref<SceneObject>(&Node());
        const Ref<SceneObject> window = prefab ? SpawnOrInstantiate(pool, prefab, parent) : nullptr;
        if (_openSound)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(_openSound.Config().Get(), nullptr);
        _unlockWindow = window ? window->GetComponent<UnlockTutorialWindow>() : nullptr;
        if (!_unlockWindow) {
            Log::Error("[UNLOCK TUTORIAL] In tutorial {0} can't set unlock object", unlock->Name);
            return;
        }
    }
    // A step without an entry leaves the window's content as it was.
    if (const UnlockTutorialStep* shown = unlock->UnlockStep(step))
        _unlockWindow->SetTutorial(*shown);
}

void TutorialCanvas::OnCompleted(const Ptr<TutorialConfig>& config) {
    if (!config || !_currentTutorial || config->ConfigId() != _currentTutorial->ConfigId())
        return;
    if (_unlockWindow)
        _unlockWindow->Close();
    _unlockWindow = nullptr;
    _currentTutorial = nullptr;
    // -1 stands for no step, in line with OnEnable, which takes steps from 0 up as running.
    _currentStep = -1;
}

void TutorialCanvas::OnAnimationCanceled() {
    if (!_currentTutorial)
        return;
    const UnlockTutorialStep* step = _currentTutorial->UnlockStep(_currentStep);
    // A cancelled animation counts as finished, so its step is completed through the manager;
    // steps of other types are left alone.
    if (step && step->StepType == UnlockStepType::Animation)
        if (const Ref<ITutorialManager> manager = AppController::Tutorial())
            manager->CompleteStep(_currentTutorial, _currentStep);
}

} // namespace corvane
