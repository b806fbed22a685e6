/*
 * Follows fingers from press to release and sends their events to scene objects. Press finds the
 * frontmost hit and, from there upwards, the objects that handle presses, clicks and drags; Move
 * and Release go on with these, so later hits add no target. Searches rank canvases and cameras
 * front to back in _strata and leave what they find in _hits, which the next search overwrites. A
 * touch that was not taken up when it began is ignored until it ends.
 */
#include "engine/canvas/events/event_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr float DragThresholdInUnits = 8;
constexpr double DoubleClickSeconds = 0.35;

template <class Handler>
Handler* AsHandler(const Ptr<Component>& component) {
    return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

// Climbs from the object itself to the nearest one with such a handler, so a press on a label
// inside a button finds the button. Null when none is found or nothing was given.
template <class... Handlers>
Ref<SceneObject> FindHandler(Ref<SceneObject> object) {
    const auto handles = [](const Ptr<Component>& component) { return (AsHandler<Handlers>(component) || ...); };
    while (object && std::ranges::none_of(object->Components(), handles))
        object = object->Parent();
    return object;
}

// A handler may add or destroy anything, its own object included.
template <class Handler>
void Send(Ref<SceneObject> object, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    // The object and the size of its list are tested again in each round, and the component is
    // held while its method runs. A null object gets nothing, which callers rely on when they send
    // without a test.
    for (size_t i = 0; object && i < object->Components().size(); ++i) {
        const Ptr<Component> component = object->Components()[i];
        if (Handler* handler = AsHandler<Handler>(component))
            Guarded([&] { (handler->*method)(event); }, [&] { return component->Location(); });
    }
}

// Goes outward until the drag handlers of an object all accept the movement: a horizontal slider
// declines (2, 10), and the next handler above it is asked. When each of them declines, the
// nearest gets the drag anyway.
Ref<SceneObject> ChooseDragged(const Ref<SceneObject>& nearest, Vector2 movement) {
    const auto declines = [&](const Ptr<Component>& component) {
        const IDragHandler* handler = AsHandler<IDragHandler>(component);
        return handler && !handler->WantsDrag(movement);
    };
    for (Ref<SceneObject> object = nearest; object; object = FindHandler<IDragHandler>(object->Parent())) {
        if (std::ranges::none_of(object->Components(), declines))
            return object;
    }
    return nearest;
}

} // namespace

EventSystem& EventSystem::Get() {
    return World::Current().Get<EventSystem>();
}

float EventSystem::DragThreshold() {
    return DragThresholdInUnits * Screen::Area().width / Canvas::DefaultReferenceSize.x;
}

Ref<SceneObject> EventSystem::HitAt(Vector2 screen) {
    return FirstHit(screen, nullptr);
}

std::vector<Ref<SceneObject>> EventSystem::AllHitsAt(Vector2 screen) {
    FindHits(screen, nullptr, SIZE_MAX);
    return _hits;
}

void EventSystem::Block(Owner holder) {
    std::erase_if(_blockers, [&](const Owner& other) { return other.IsGone() || other == holder; });
    _blockers.push_back(std::move(holder));
}

bool EventSystem::IsBlocked() const {
    // An empty list counts as all gone, so it does not block. Holders that are gone may still be
    // listed.
    return !std::ranges::all_of(_blockers, &Owner::IsGone);
}

void EventSystem::BlockWorld(Owner holder) {
    std::erase_if(_worldBlockers, [&](const Owner& other) { return other.IsGone() || other == holder; });
    _worldBlockers.push_back(std::move(holder));
}

bool EventSystem::IsWorldBlocked() const {
    return !std::ranges::all_of(_worldBlockers, &Owner::IsGone);
}

bool EventSystem::InWorld(const SceneObject& hit) {
    if (hit.GetComponent<HitBox>())
        return true;
    const Ref<Canvas> canvas = Canvas::Above(hit);
    return canvas && canvas->Root().Mode == CanvasMode::World;
}

void EventSystem::Run() {
    for (const TouchPoint& touch : Input::Get().Touches()) {
        const auto finger =
            std::ranges::find(_fingers, touch.Id, [](const Finger& each) { return each.Event.PointerId; });
        if (finger == _fingers.end()) {
            if (touch.Phase == TouchPhase::Began && !IsBlocked())
                Press(touch);
            continue;
        }
        // A block releases and forgets a finger that is already down, so when the block ends, that
        // touch stays ignored.
        const bool cancelled = IsBlocked() || touch.Phase == TouchPhase::Canceled;
        // An ending touch is moved too, so that Release judges the click by where the finger
        // ended.
        if (!cancelled && touch.Phase != TouchPhase::Stationary)
            Move(*finger, touch);
        if (cancelled || touch.IsOver()) {
            Release(*finger, !cancelled);
            _fingers.erase(finger);
        }
    }
    if (Input::Get().Wheel() != Vector2::Zero && !IsBlocked())
        TurnWheel();
}

void EventSystem::Press(const TouchPoint& touch) {
    Finger& finger = _fingers.emplace_back();
    finger.FirstHit = HitAt(touch.Position);
    finger.InWorld = finger.FirstHit && InWorld(*finger.FirstHit);
    // Held away from the world, it is a finger on nothing, which can come to no one later either.
    if (finger.InWorld && IsWorldBlocked())
        finger.FirstHit = nullptr;
    finger.ClickTarget = FindHandler<IClickHandler>(finger.FirstHit);
    finger.Event = {.PointerId = touch.Id,
                    .Position = touch.Position,
                    .PressPosition = touch.Position,
                    .Hit = finger.FirstHit,
                    .Pressed = FindHandler<IPressHandler>(finger.FirstHit),
                    .Dragged = FindHandler<IDragHandler>(finger.FirstHit),
                    .MayClick = true,
                    .ClickCount = CountClicks(touch.Position)};
    Send(finger.Event.Dragged, &IDragHandler::OnDragPossible, finger.Event);
    // An OnDragPossible handler may have switched the object off. Send would skip it, but Reaching
    // has to be held back here.
    if (finger.Event.Pressed && finger.Event.Pressed->IsActiveInHierarchy())
        Reaching(*finger.Event.Pressed, finger.Event, false);
    Send(finger.Event.Pressed, &IPressHandler::OnPointerDown, finger.Event);
}

void EventSystem::Move(Finger& finger, const TouchPoint& touch) {
    PointerEvent& event = finger.Event;
    event.Position = touch.Position;
    event.Delta = touch.Delta;
    if (!finger.IsHeard()) {
        // Nothing under its press handles it, and it can come to no one later: what it moves over would go unread. The
        // layouts are still worked out, as any move has them.
        CanvasSystem::Get().Run();
        finger.IsOverPressed = false;
        return;
    }
    // Passing the first hit lets the search go on when the finger has left the screen.
    event.Hit = FirstHit(touch.Position, finger.FirstHit.Get());

    // Measured from the press, not from the last move, so a slow finger gets there too. OnDrag may
    // follow OnBeginDrag in the same move, and then carries the delta of that move alone.
    if (event.Dragged && !event.IsDragging && Vector2::Distance(event.Position, event.PressPosition) > DragThreshold())
        BeginDrag(finger);
    if (event.IsDragging && event.Delta != Vector2::Zero)
        Send(event.Dragged, &IDragHandler::OnDrag, event);

    const bool over = event.Pressed && event.Hit && event.Hit->IsInside(*event.Pressed);
    if (std::exchange(finger.IsOverPressed, over) != over)
        Send(event.Pressed, over ? &IPressHandler::OnPointerEnter : &IPressHandler::OnPointerExit, event);
}

void EventSystem::BeginDrag(Finger& finger) {
    PointerEvent& event = finger.Event;
    event.Dragged = ChooseDragged(event.Dragged, event.Position - event.PressPosition);
    event.IsDragging = true;
    // A button in a list loses its click when the list is dragged; an object that is both dragged
    // and clicked keeps it.
    event.MayClick &= event.Dragged == finger.ClickTarget;
    // IsDragging is set by now, so OnPointerUp can tell this from a tap. Pressed is emptied before
    // the send, so that Release does not send a second one.
    if (event.Pressed != event.Dragged)
        Send(std::exchange(event.Pressed, nullptr), &IPressHandler::OnPointerUp, event);
    Send(event.Dragged, &IDragHandler::OnBeginDrag, event);
}

void EventSystem::Release(Finger& finger, bool mayClick) {
    PointerEvent& event = finger.Event;
    // The click needs the same target under the finger at the end as at the press. Both may be
    // null, which is why ClickTarget is tested again below.
    event.MayClick &= mayClick && FindHandler<IClickHandler>(event.Hit) == finger.ClickTarget &&
                      !(finger.InWorld && IsWorldBlocked());
    Send(event.Pressed, &IPressHandler::OnPointerUp, event);
    // The release's own handlers may have begun to hold the world.
    if (event.MayClick && finger.ClickTarget && !(finger.InWorld && IsWorldBlocked())) {
        // An object let go of since the press hears nothing.
        if (finger.ClickTarget->IsActiveInHierarchy())
            Reaching(*finger.ClickTarget, event, true);
        Send(finger.ClickTarget, &IClickHandler::OnClick, event);
    }
    // Sent for a cancelled touch as well, so a block also ends a drag.
    if (event.IsDragging)
        Send(event.Dragged, &IDragHandler::OnEndDrag, event);
}

bool EventSystem::IsHeld(const SceneObject& root) const {
    const auto inside = [&](Ref<SceneObject> object) {
        for (; object; object = object->Parent())
            if (object.Get() == &root)
                return true;
        return false;
    };
    return std::ranges::any_of(_fingers, [&](const Finger& finger) {
        return finger.IsHeard() &&
               (inside(finger.Event.Pressed) || inside(finger.ClickTarget) || inside(finger.Event.Dragged));
    });
}

void EventSystem::TurnWheel() {
    const Vector2 position = Input::Get().PointerPosition();
    PointerEvent event{.Position = position, .Wheel = Input::Get().Wheel(), .Hit = HitAt(position)};
    Send(FindHandler<IWheelHandler>(event.Hit), &IWheelHandler::OnWheel, event);
}

int EventSystem::CountClicks(Vector2 position) {
    // Both exchanges must run at each press, so they stand apart from the && below, which could
    // skip the second. Presses at 10.0, 10.3, 10.6 and 11.0 seconds in one place count 1, 2, 3 and
    // 1, each measured from the one before.
    const bool quick = Time::Unscaled() - std::exchange(_lastPressTime, Time::Unscaled()) < DoubleClickSeconds;
    const bool close = Vector2::Distance(position, std::exchange(_lastPressPosition, position)) < DragThreshold();
    return _clickCount = quick && close ? _clickCount + 1 : 1;
}

Ref<SceneObject> EventSystem::FirstHit(Vector2 screen, const SceneObject* held) {
    FindHits(screen, held, 1);
    return _hits.empty() ? nullptr : _hits.front();
}

void EventSystem::FindHits(Vector2 screen, const SceneObject* held, size_t limit) {
    CanvasSystem::Get().Run();
    GatherStrata();
    _hits.clear();
    // The sides of a wide window give such points, and panels wait there unseen to slide in.
    if (!held && !Screen::Area().Contains(screen))
        return;
    for (const Stratum& stratum : _strata) {
        // FindBoxes does not heed the limit, so there can be more hits than asked for.
        if (_hits.size() >= limit)
            break;
        if (stratum.Surface)
            stratum.Surface->FindHits(screen, held, limit, _hits);
        else
            FindBoxes(*stratum.Raycaster, screen);
    }
}

void EventSystem::GatherStrata() {
    _strata.clear();
    for (const Ref<Canvas>& canvas : CanvasSystem::Get().Canvases()) {
        const Ref<Camera> camera = canvas->ViewCamera();
        // A canvas without a camera gets infinite depth and so lies in front of what the cameras
        // show.
        const float depth = camera ? camera->Depth : Math::Infinity;
        const float nearness = camera ? -camera->WorldToViewportPoint(canvas->Node().Position()).z : 0;
        const auto layer = static_cast<int>(canvas->SortingLayer);
        // Compared from left to right: at the same depth canvases (true) beat hit boxes (false),
        // and with layer and order equal, z 3 beats z 5, as -3 is greater than -5. The running
        // number makes each rank unique, and of equals the one gathered later lies in front.
        _strata.push_back({{depth, true, layer, canvas->SortingOrder, nearness, _strata.size()}, canvas.Get()});
    }
    for (const Ref<ObjectRaycaster>& raycaster : _raycasters) {
        const Ref<Camera> camera = raycaster->Node().GetComponent<Camera>();
        if (camera && camera->IsActiveAndEnabled())
            _strata.push_back({{camera->Depth, false, 0, 0, 0, _strata.size()}, nullptr, raycaster.Get()});
    }
    std::ranges::sort(_strata, std::greater(), &Stratum::Rank);
}

void EventSystem::FindBoxes(const ObjectRaycaster& raycaster, Vector2 screen) {
    // GatherStrata lists a raycaster only with an active camera, so the camera is not tested here.
    const Ref<Camera> camera = raycaster.Node().GetComponent<Camera>();
    if (!camera->PixelRect().Contains(screen))
        return;
    static std::vector<std::pair<float, size_t>> met;
    met.clear();
    const Ray ray = camera->ScreenPointToRay(screen);
    for (size_t i = 0; i < _hitBoxes.size(); ++i) {
        const int layer = _hitBoxes[i]->Node().Layer();
        if (!camera->SeesLayer(layer) || (raycaster.LayerMask >> layer & 1) == 0)
            continue;
        if (const std::optional<float> distance = _hitBoxes[i]->Raycast(ray))
            met.emplace_back(*distance, i);
    }
    // Nearest first; at the same distance the box that comes earlier in _hitBoxes wins.
    std::ranges::sort(met);
    for (const auto& [distance, index] : met)
        _hits.emplace_back(&_hitBoxes[index]->Node());
}

} // namespace corvane
