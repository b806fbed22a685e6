/*
 * Feeds each frame's touches to the detector, raises the signals for the touch it picks, and
 * applies the input switches by turning raycasters on or off. Init registers the manager with
 * LoopManager for updates; OnShutdown unregisters it and clears the signals' listeners. A switch
 * reaches a raycaster when one of the lock or enable calls runs, and it acts on the canvas or
 * camera that is current at that moment.
 */
#include "game/ground/engine_utils/input/input_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {
namespace {

constexpr std::string_view LoadingCanvasName = "_loading";

// The interface root's canvas, or else the first canvas of the loaded scenes but the loading screen's.
Ref<Canvas> CurrentCanvas() {
    if (const Ref<Canvas>& root = UIRoot::RootCanvas())
        return root;
    for (const Ref<Canvas>& canvas : World::Current().FindComponents<Canvas>()) {
        if (canvas->Node().Name() != LoadingCanvasName)
            return canvas;
    }
    return nullptr;
}

// Prefers a raycaster on the object that UIRoot gives for it. If there is none, the current canvas
// is tried, and the result is null when that has none either.
Ref<CanvasRaycaster> CurrentCanvasRaycaster() {
    if (const Ref<Canvas>& root = UIRoot::RootGraphicRaycaster()) {
        if (const Ref<CanvasRaycaster> raycaster = root->Node().GetComponent<CanvasRaycaster>())
            return raycaster;
    }
    const Ref<Canvas> canvas = CurrentCanvas();
    return canvas ? canvas->Node().GetComponent<CanvasRaycaster>() : nullptr;
}

// Passes over a missing component and does not set a state that already holds.
template <class T>
void SetEnabled(const Ref<T>& component, bool enabled) {
    if (component && component->Enabled() != enabled)
        component->SetEnabled(enabled);
}

} // namespace

void InputManager::Init(IContainer&, Action ready) {
    LoopManager::Register(this);
    // Only the canvas locks start afresh; the battleship switch and the click mask keep what they
    // had.
    _lockUiInputFlags.Reset();
    _oldLockUIInputFlag = false;
    ready();
}

void InputManager::OnShutdown() {
    LoopManager::Unregister(this);
    _lockUiInputFlags.Reset();
    _oldLockUIInputFlag = false;
    TouchBeginEvent.Clear();
    TouchMoveEvent.Clear();
    TouchEndEvent.Clear();
}

void InputManager::LockUIInput(const Holder& holder) {
    _lockUiInputFlags.Add(holder);
    UpdateGraphicsRayCaster();
}

void InputManager::UnLockUIInput(const Holder& holder) {
    _lockUiInputFlags.Remove(holder);
    UpdateGraphicsRayCaster();
}

void InputManager::SetCanvasUIEnabled(bool enabled) {
    _oldLockUIInputFlag = !enabled;
    UpdateGraphicsRayCaster();
}

void InputManager::SetBattleshipUIEnabled(bool enabled) {
    _oldLockBattleInputFlag = !enabled;
    UpdatePhysicsRayCaster();
}

// The engine reports the mouse as finger 0, so every device gives touches.
void InputManager::OnUpdate(float) {
    _touchDetector.Update({.IsTouchMode = true, .Touches = Input::Get().Touches()});
    Emit(_touchDetector.ActiveTouch());
}

void InputManager::Emit(const Touch& touch) {
    // The detector found nothing to follow in this frame, and the other fields may be left from an
    // earlier touch.
    if (touch.Id == -1)
        return;
    switch (touch.Phase) {
    case TouchPhase::Began: TouchBeginEvent(touch.Position); break;
    case TouchPhase::Moved: TouchMoveEvent(touch.Position, touch.DeltaPosition); break;
    case TouchPhase::Ended:
    // A cancelled touch ends for listeners just as a lifted one does.
    case TouchPhase::Canceled: TouchEndEvent(touch.Position); break;
    case TouchPhase::Stationary: break;
    }
}

void InputManager::UpdateGraphicsRayCaster() {
    SetEnabled(CurrentCanvasRaycaster(), CanvasUIEnabled());
}

void InputManager::UpdatePhysicsRayCaster() {
    const Ref<Camera> ui = GameCamera::UICamera();
    // The gameplay camera is used only when there is no UI camera. With neither, the flag alone
    // changes.
    const Ref<Camera> camera = ui ? ui : GameCamera::GameplayCamera();
    if (camera)
        SetEnabled(camera->Node().GetComponent<ObjectRaycaster>(), BattleshipUIEnabled());
}

} // namespace corvane
