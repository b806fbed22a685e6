/*
 * Opens and closes a panel by changing the minimum height of its layout element. Pointer events
 * record a wanted height, OnLateTick applies it, and OnEndDrag picks the final stage and announces
 * it on the signal of that panel kind. Other panels receive the signal in ToggleDrag, and both
 * routes end in ToggleExtendPanel, which animates the height and calls the hooks of the derived
 * class. Those hooks also supply the heights that bound the panel.
 */
#include "game/presentation/kit/widgets/drag/drag_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/presentation/screens/inspection/inspection_state_monitor.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<DragController, SimpleDragController> registered;

} // namespace

void DragController::Describe(Fields<DragController>& f) {
    // Required because the height accessors dereference it unchecked, while the other links are
    // tested for null where they are used.
    f("ExtendLayout", &DragController::ExtendLayout).Required();
    f("InnerContainer", &DragController::InnerContainer);
    f("Controls", &DragController::Controls);
    f("Abilities", &DragController::Abilities);
    f("Arrow", &DragController::Arrow);
    f("ExpandFactor", &DragController::_expandFactor);
    f.Method("OnMoreClicked", &DragController::OnMoreClicked);
}

void SimpleDragController::Describe(Fields<SimpleDragController>& f) {
    f("ExtendLayout", &SimpleDragController::ExtendLayout).Required();
    f("InnerContainer", &SimpleDragController::InnerContainer);
    f("Arrow", &SimpleDragController::Arrow);
    f("ShadowMask", &SimpleDragController::ShadowMask);
    f.Method("OnMoreClicked", &SimpleDragController::OnMoreClicked);
    f.Method("OnShadowMaskClick", &SimpleDragController::OnShadowMaskClick);
}

Ref<InspectionStateMonitor> DragPanelBase::Monitor() const {
    const Ptr<IContainer>& container = AppContainerHolder::Container();
    return container ? container->GetOptional<InspectionStateMonitor>() : nullptr;
}

void DragPanelBase::OnEnable() {
    StageEvent().Add(this, &DragPanelBase::ToggleDrag);
}

// Closes this panel directly and not through the signal, so the other panels keep their stage.
void DragPanelBase::OnDisable() {
    StageEvent().Remove(this, &DragPanelBase::ToggleDrag);
    ToggleDrag(false);
}

void DragPanelBase::ToggleDrag(bool state) {
    // During a drag the pointer owns the height, so announcements are ignored, among them the one
    // this panel sends from OnEndDrag.
    if (_dragMode || state == _currentState)
        return;
    _currentState = state;
    _canvasHeight = ReferenceHeight();
    _dragSize = -1;
    _resetNextExpandTimer = 0;
    // The applied stage can differ from the one just stored: a DragController whose forced stage
    // is off stays shut even when told to open.
    ToggleExtendPanel(AppliedStage(), 1);
}

void DragPanelBase::KillTweens() {
    Tweens::Kill(_heightTween, true);
    Tweens::Kill(_arrowTween, true);
}

void DragPanelBase::ToggleExtendPanel(bool state, float speed) {
    // Ends the height writes in OnLateTick, which would otherwise overwrite the tween on each
    // tick.
    _dragSize = -1;
    // Must precede ExpandedHeight, which in DragController is capped by a multiple of this height.
    _canvasHeight = ReferenceHeight();
    const float target = state ? ExpandedHeight() : 0;
    KillTweens();
    // A speed of zero or less sets the height at once, which also keeps the division below away
    // from zero.
    if (speed <= 0) {
        SetLayoutHeight(target);
    } else {
        // Speed 1 takes 0.5 seconds and speed 4 takes 0.2; however fast the flick, it never drops
        // below SettleLeast.
        _heightTween = Tweens::Property(ExtendLayout, &LayoutElement::MinHeight, &LayoutElement::SetMinHeight, target,
                                        1 / speed * SettleSeconds + SettleLeast)
                           ->SetEase(Ease::OutExpo);
    }
    TurnArrow(state);
    Tell(state);
    ShowStage(state);
    _expand = state;
}

// Looks the canvas up once and keeps it. Without a canvas the screen point is returned as it is;
// on an empty result the callers fall back to _startPos, which OnDrag then sees as no movement.
std::optional<Vector2> DragPanelBase::InCanvas(Vector2 screen) {
    if (!_parentCanvas)
        _parentCanvas = Node().GetComponentInParent<Canvas>(Inactive::Include);
    if (!_parentCanvas)
        return screen;
    return RectTransform::Of(_parentCanvas->Node()).ScreenToLocal(screen);
}

void DragPanelBase::OnBeginDrag(PointerEvent& event) {
    _dragMode = true;
    _canvasHeight = ReferenceHeight();
    // Measured from the press position, so the distance covered before the drag was recognised
    // counts in the first OnDrag.
    _startPos = InCanvas(event.PressPosition).value_or(_startPos);
    if (const Ref<InspectionStateMonitor> monitor = Monitor())
        monitor->StartDrag();
}

void DragPanelBase::OnDrag(PointerEvent& event) {
    const Vector2 at = InCanvas(event.Position).value_or(_startPos);
    const float dy = at.y - _startPos.y;
    // The movement is per event, since _startPos advances each time. A dy of -25 marks a quick
    // opening at speed 2.5; slower events after it leave the mark until its timer runs out.
    if (std::abs(dy) >= QuickMovement) {
        _treshold = true;
        _nextExpand = dy < 0;
        _resetNextExpandTimer = QuickFor;
        _nextSpeed = std::abs(dy) / QuickMovement;
    }
    _startPos = at;
    _canvasHeight = ReferenceHeight();
    // Down pulls it open.
    _dragSize = LayoutHeight() - dy;
}

void DragPanelBase::OnLateTick() {
    if (_dragSize == -1)
        return;
    // The inner maximum keeps the upper bound from going below the lower one, for which std::clamp
    // is undefined.
    SetLayoutHeight(std::clamp(_dragSize, 0.0f, std::max(DragLimit(), 0.0f)));
    if (_resetNextExpandTimer > 0) {
        _resetNextExpandTimer -= Time::Delta();
        // The flick has expired, so a pause of 0.1 seconds before letting go makes OnEndDrag
        // decide by height.
        if (_resetNextExpandTimer <= 0) {
            _nextSpeed = 1;
            _treshold = false;
            _nextExpand = _expand;
        }
    }
}

void DragPanelBase::OnEndDrag(PointerEvent& event) {
    _expand = _treshold ? _nextExpand : LayoutHeight() > HalfLimit();
    // Set before the announcement, with _dragMode still on, so this panel ignores its own signal
    // and settles below at the speed of the flick, while the others use speed 1.
    _currentState = _expand;
    StageEvent()(_expand);
    ToggleExtendPanel(_expand, _nextSpeed);
    _nextExpand = false;
    _dragSize = -1;
    _resetNextExpandTimer = 0;
    _nextSpeed = 1;
    _dragMode = false;
    _treshold = false;
}

void DragController::OnEnable() {
    if (const Ref<InspectionStateMonitor> monitor = Monitor()) {
        monitor->ObjectChanged.Add(this, &DragController::OnObjectChanged);
        monitor->ForceDragClose.Add(this, &DragController::OnForceDragClose);
    }
    DragPanelBase::OnEnable();
}

void DragController::OnDisable() {
    if (const Ref<InspectionStateMonitor> monitor = Monitor()) {
        monitor->ObjectChanged.RemoveAll(this);
        monitor->ForceDragClose.RemoveAll(this);
    }
    DragPanelBase::OnDisable();
}

float DragController::ExpandedHeight() const {
    const float abilities = Abilities ? Abilities->Height() : 0;
    // With controls 100 high and a factor of 4.2 the cap is 420: abilities of 300 open to 300,
    // abilities of 600 to 420.
    return std::min(abilities, _canvasHeight * _expandFactor);
}

void DragController::TurnArrow(bool expanded) {
    if (Arrow)
        _arrowTween =
            Tweens::LocalRotate(Ref<SceneObject>(&Arrow->Node()), {0, 0, expanded ? 180.0f : 0.0f}, ArrowSeconds);
}

void DragController::Tell(bool state) {
    if (const Ref<InspectionStateMonitor> monitor = Monitor())
        monitor->ToggleDrag(state);
}

void DragController::OnObjectChanged(const Ptr<Object>& object, bool animate) {
    _object = object;
    // Calls ToggleExtendPanel directly, because ToggleDrag would return on an unchanged stage
    // although the new object may need another height.
    ToggleExtendPanel(_currentState && _forcedStage, 1);
}

// Forced off, an open panel of the inspected object closes; forced on, nothing changes by itself.
void DragController::SetForcedStage(bool stage, const Ptr<Object>& current) {
    if (stage == _forcedStage)
        return;
    _forcedStage = stage;
    // With stage on, the argument equals _currentState and ToggleDrag returns at once. For another
    // object just the flag is stored.
    if (current == _object)
        ToggleDrag(stage && _currentState);
}

void SimpleDragController::OnDisable() {
    // Closing may start new tweens, so they are killed after it and not before.
    DragPanelBase::OnDisable();
    KillTweens();
}

// Replaces the base version in ToggleExtendPanel as well, and kills by target, so it also reaches
// tweens that the two stored handles do not hold.
void SimpleDragController::KillTweens() {
    Tweens::KillAll(this, true);
    Tweens::KillAll(ExtendLayout, true);
    if (Arrow)
        Tweens::KillAll(Arrow, true);
}

void SimpleDragController::TurnArrow(bool expanded) {
    if (Arrow)
        _arrowTween = Tweens::LocalRotate(Arrow, {0, 0, expanded ? 180.0f : 0.0f}, ArrowSeconds);
}

void SimpleDragController::ShowStage(bool state) {
    if (ShadowMask)
        ShadowMask->SetActive(state);
}

} // namespace corvane
