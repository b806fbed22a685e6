/*
 * Keeps scroll views in range, moves them, and reacts to their scrolling, from components placed
 * around them in the scene. One resets the views below it on enable, window and pager events;
 * others act each frame, drifting a content or ending a drag that has lost its touch; another
 * answers scroll events by starting and stopping particles. Handlers are added on enable and
 * removed on disable, so a disabled component hears nothing. GridSizeUtility has no ticks: Init
 * fills its missing references, and the counts derive from their sizes or fall back to defaults.
 */
#include "game/presentation/kit/widgets/scroll/scroll_helpers.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/presentation/kit/widgets/scroll/lobby_scroll_snap.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<ScrollsAutoReset, AutoScroll, ResetScrollOnLostTouch, ScrollViewEnsureVisible,
                 CheckParticleVisibleInScroll>
    registered;

// The edges count as inside, so an element that just touches the viewport is still seen.
bool Inside(const Rect& area, Vector2 point) {
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

} // namespace

void ScrollsAutoReset::Describe(Fields<ScrollsAutoReset>& f) {
    f("FullReset", &ScrollsAutoReset::FullReset);
    f("ResetBeforeOpen", &ScrollsAutoReset::ResetBeforeOpen);
    f("ResetAfterClose", &ScrollsAutoReset::ResetAfterClose);
    f("ResetAfterLobbyPageChange", &ScrollsAutoReset::ResetAfterLobbyPageChange);
    f("ResetOnEnable", &ScrollsAutoReset::ResetOnEnable);
    f.Method("OnBeforeOpen", &ScrollsAutoReset::OnBeforeOpen);
    f.Method("OnAfterClose", &ScrollsAutoReset::OnAfterClose);
}

// The pager is looked up only if the flag is set at this moment. Switching the flag on later has
// no effect, since without a pager no handler is added; switching it off later is honoured by the
// handler's own check.
void ScrollsAutoReset::OnCreate() {
    if (ResetAfterLobbyPageChange)
        _lobbyScroll = Node().GetComponentInChildren<LobbyScrollSnap>(Inactive::Include);
}

void ScrollsAutoReset::OnEnable() {
    if (ResetOnEnable)
        ResetAllScrolls();
    // OnDisable takes this away again, so showing the node repeatedly does not pile up handlers.
    if (_lobbyScroll)
        _lobbyScroll->PageChangeEvent.Add(this, &ScrollsAutoReset::LobbyScrollOnPageChangeEvent);
}

void ScrollsAutoReset::OnDisable() {
    if (_lobbyScroll)
        _lobbyScroll->PageChangeEvent.Remove(this, &ScrollsAutoReset::LobbyScrollOnPageChangeEvent);
}

void ScrollsAutoReset::OnBeforeOpen() {
    if (ResetBeforeOpen)
        ResetAllScrolls();
}

void ScrollsAutoReset::OnAfterClose() {
    if (ResetAfterClose)
        ResetAllScrolls();
}

void ScrollsAutoReset::LobbyScrollOnPageChangeEvent(int page) {
    if (ResetAfterLobbyPageChange)
        ResetAllScrolls();
}

void ScrollsAutoReset::ResetAllScrolls() {
    for (const Ref<ScrollView>& view : Node().GetComponentsInChildren<ScrollView>(Inactive::Include))
        ResetScroll(*view);
}

// Without FullReset only a view scrolled past its ends moves.
void ScrollsAutoReset::ResetScroll(ScrollView& view) const {
    if (FullReset) {
        // Zero is the left end and one is the top, so the same value suits horizontal and vertical
        // views.
        view.SetNormalizedPosition({0, 1});
        return;
    }
    // A list pulled past its top, at y 1.2, goes back to 1, while one at 0.4 keeps its place and
    // is not written to.
    const Vector2 at = view.NormalizedPosition();
    const Vector2 inRange(std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f));
    if (inRange != at)
        view.SetNormalizedPosition(inRange);
}

void AutoScroll::Describe(Fields<AutoScroll>& f) {
    f("ContentRect", &AutoScroll::_contentRect);
    f("Speed", &AutoScroll::_speed);
}

void AutoScroll::OnTick() {
    if (_isClicked) {
        // A held mouse button is a touch too; with none down, the release was lost.
        if (Input::Get().TouchCount() > 0)
            return;
        // There is no return here, so the drift resumes in this same tick.
        _isClicked = false;
    }
    if (!_contentRect)
        return;
    const Vector2 at = _contentRect->AnchoredPosition();
    // The frame time is the share of the step taken: a speed of 30 and a frame of 0.02 seconds
    // move the content 0.6 units. The cap keeps a long stall from moving it by more than one
    // second's worth.
    _contentRect->SetAnchoredPosition(Vector2::Lerp(at, at + Vector2(0, _speed), std::min(Time::Delta(), 1.0f)));
}

void ResetScrollOnLostTouch::OnLateTick() {
    if (!_dragging || Input::Get().TouchCount() > 0)
        return;
    // Cleared before the scroll view is told, so the end is sent once for a drag, and cleared even
    // when there is no scroll view.
    _dragging = false;
    if (_scroll) {
        PointerEvent event;
        event.Position = Input::Get().PointerPosition();
        _scroll->OnEndDrag(event);
    }
}

void ScrollViewEnsureVisible::Describe(Fields<ScrollViewEnsureVisible>& f) {
    f("ScrollableArea", &ScrollViewEnsureVisible::ScrollableArea).Required();
    f("Content", &ScrollViewEnsureVisible::Content).Required();
    f("TweenDuration", &ScrollViewEnsureVisible::TweenDuration);
}

// Both positions are taken in the area's own space, so their difference does not depend on how far
// the list is scrolled now. With the content at 100, the element at -200 and a top padding of 10,
// the content is asked to go to 290.
void ScrollViewEnsureVisible::SnapTo(const RectTransform& target, bool tween) {
    RectTransform& area = RectTransform::Of(ScrollableArea->Node());
    // The positions read below come from the layout, so pending changes have to be applied first.
    CanvasSystem::RebuildNow(area);
    const Ref<ColumnLayout> column = Content->Node().GetComponent<ColumnLayout>();
    const float top = column ? column->Padding().Top : 0;
    const Vector3 content = area.Node().InverseTransformPoint(Content->Node().Position());
    const Vector3 element = area.Node().InverseTransformPoint(target.Node().Position());
    // The clamp that follows wins over the request: with a content 500 high in an area of 300, a
    // wanted 290 becomes 200 and the element stays short of the top.
    Vector2 to(content.x - element.x, content.y - element.y - top);
    // A list shorter than its view has nowhere to go.
    to.y = std::clamp(to.y, 0.0f, std::max(0.0f, Content->Height() - area.Height()));
    if (tween)
        Tweens::Property(Content, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to,
                         TweenDuration);
    else
        Content->SetAnchoredPosition(to);
}

void ScrollViewEnsureVisible::ResetPosition() {
    Content->SetAnchoredPosition({0, 0});
}

void CheckParticleVisibleInScroll::Describe(Fields<CheckParticleVisibleInScroll>& f) {
    f("Watched", &CheckParticleVisibleInScroll::_watched);
    f("ParticleSystems", &CheckParticleVisibleInScroll::_particleSystems);
}

// Replaces whatever the list held with the emitters found below, inactive ones included.
void CheckParticleVisibleInScroll::OnPrepare() {
    _particleSystems = Node().GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
}

// The scroll view is looked up on each enable, so an element moved to another list while disabled
// follows the new one. Visibility is not checked here; the particles keep their state until a
// scroll event comes.
void CheckParticleVisibleInScroll::OnEnable() {
    _scroll = Node().GetComponentInParent<ScrollView>();
    if (_scroll)
        _scroll->Scrolled.Add(this, &CheckParticleVisibleInScroll::OnScrolled);
}

void CheckParticleVisibleInScroll::OnDisable() {
    if (_scroll)
        _scroll->Scrolled.Remove(this, &CheckParticleVisibleInScroll::OnScrolled);
    // OnScrolled uses this reference unchecked, so it is dropped after the handler is removed, not
    // before.
    _scroll = nullptr;
}

void CheckParticleVisibleInScroll::OnScrolled(Vector2 position) {
    const RectTransform& watched = _watched ? *_watched : RectTransform::Of(Node());
    const Rect area = _scroll->Viewport().ScreenRect();
    const Rect element = watched.ScreenRect();
    const Vector2 corners[] = {{element.x, element.y},
                               {element.x + element.width, element.y},
                               {element.x, element.y + element.height},
                               {element.x + element.width, element.y + element.height}};
    // One corner inside the viewport is enough, so the particles start as soon as an element
    // begins to slide in.
    const bool visible = std::ranges::any_of(corners, [&](Vector2 corner) { return Inside(area, corner); });
    for (const Ref<ParticleEmitter>& particles : _particleSystems) {
        if (!particles)
            continue;
        // Asking IsPlaying first keeps a stream of scroll events from starting or stopping an
        // emitter over and over.
        if (visible && !particles->IsPlaying())
            particles->Play();
        else if (!visible && particles->IsPlaying())
            particles->Stop();
    }
}

void GridSizeUtility::Describe(Fields<GridSizeUtility>& f) {
    f("RectScrollableArea", &GridSizeUtility::RectScrollableArea);
    f("Grid", &GridSizeUtility::Grid);
}

// References that are already set are kept. The area comes before the grid because it narrows the
// search for the grid to what lies below it; without an area the whole owner is searched.
void GridSizeUtility::Init(SceneObject& owner) {
    if (!RectScrollableArea) {
        Log::Warning("RectScrollableArea is null! Set RectScrollableArea. {0}", owner.ToString());
        if (const Ref<ScrollView> scroll = owner.GetComponentInChildren<ScrollView>(Inactive::Include))
            RectScrollableArea = &RectTransform::Of(scroll->Node());
    }
    if (!Grid) {
        Log::Warning("The grid layout is not set. {0}", owner.ToString());
        const SceneObject& below = RectScrollableArea ? RectScrollableArea->Node() : owner;
        Grid = below.GetComponentInChildren<GridLayout>(Inactive::Include);
    }
    if (!_rootCanvasRect) {
        if (const Ref<Canvas> canvas = owner.GetComponentInParent<Canvas>(Inactive::Include))
            _rootCanvasRect = RectTransform::On(canvas->Node());
    }
}

// Needs both references, which the callers check. Columns round down and rows round up, so a row
// partly in view counts: cells of 100 with a spacing of 10 in a length of 350 give 3.18, which is
// 3 across but 4 down.
int GridSizeUtility::Fit(int axis) const {
    float cell = Grid->CellSize()[axis] + Grid->Spacing()[axis];
    if (cell == 0) {
        Log::Error("Error. Division by zero! Set size for {0}", RectScrollableArea->Node().ToString());
        cell = 1;
    }
    float length = RectScrollableArea->Size()[axis];
    // An area that has no length yet borrows that of the canvas.
    if (length == 0 && _rootCanvasRect)
        length = _rootCanvasRect->Size()[axis];
    return axis == 0 ? FloorToInt(length / cell) : CeilToInt(length / cell);
}

// Axis 0, the cells that stand side by side across the width.
int GridSizeUtility::GetCountInCol() const {
    return RectScrollableArea && Grid ? Fit(0) : DefaultElementInLine;
}

// Axis 1, the cells that stand one below the other.
int GridSizeUtility::GetCountInRow() const {
    return RectScrollableArea && Grid ? Fit(1) : DefaultElementInLine;
}

// An area narrower than one cell fits none across, and the product of 0 is replaced by the
// default. Without references the two line defaults multiply to the same 9.
int GridSizeUtility::GetCountElementInGrid() const {
    const int count = GetCountInCol() * GetCountInRow();
    return count < 1 ? DefaultCountElementInGrid : count;
}

} // namespace corvane
