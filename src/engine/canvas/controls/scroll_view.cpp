/*
 * Moves content within a viewport by finger, wheel, bar or code. A drag moves it at once, while
 * the wheel only leaves a distance to travel. The late tick then either measures the finger's
 * speed or, with no finger down, plays out the wheel and the glide. Extents are measured anew for
 * each step, since layouts and the steps themselves change them. Publish passes them on to the
 * bars and to listeners only when they differ from the last ones.
 */
#include "engine/canvas/controls/scroll_view.h"

#include "engine/canvas/canvas_system.h"
#include "engine/scene/time.h"

namespace corvane {
namespace {

constexpr float RestSpeed = 2;      // Units a second.
constexpr float CatchSpeed = 300;   // A tap on a list faster than this only stops it.
constexpr float Tolerance = 0.01f;  // Units; less than this is rounding.
constexpr float Resistance = 0.55f; // The share of the finger's movement that content just past an end follows.
constexpr float SpeedTracking = 25; // How quickly, a second, the measured speed follows the finger...
constexpr float WheelTracking = 20; // ...and the content the wheel.
constexpr float ShortestHandle = 0.08f;

float ShareIn(float delta, float rate) {
    return 1 - Math::Exp(-rate * delta);
}

// How far content lies past its end for a pull of the finger: never as far as the view is long.
float Stretch(float pull, float view) {
    // Keeps the sign of the pull. In a view of 400, a pull of 100 gives about 48, and a pull of
    // 1000 only about 232.
    return Resistance * pull * view / (Resistance * Math::Abs(pull) + view);
}

// The inverse of Stretch: in a view of 400, about 48 leads back to 100. The floor of 1 keeps the
// divisor above zero when the content lies a whole view or more past its end.
float PullFor(float stretch, float view) {
    return stretch * view / (Resistance * std::max(view - Math::Abs(stretch), 1.0f));
}

const Registered<ScrollView> registered;

} // namespace

Vector2 ScrollView::Extents::Normalized() const {
    // An axis with nothing hidden reports these, the left and the top end.
    Vector2 position{0, 1};
    for (const int axis : {0, 1}) {
        // With the view starting at 0, the content at -50 and 200 hidden, the position is 0.25.
        if (Hidden()[axis] > Tolerance)
            position[axis] = (View.Min() - Content.Min())[axis] / Hidden()[axis];
    }
    return position;
}

Vector2 ScrollView::Extents::Overshoot(Vector2 shift) const {
    // How far content would lie past an end after the shift: positive for a gap at the low end,
    // negative at the high end. Measure makes the content at least as large as the view, so the
    // two do not occur together on one axis.
    const Vector2 past =
        Vector2::Max(Content.Min() + shift - View.Min(), {}) + Vector2::Min(Content.Max() + shift - View.Max(), {});
    return {Math::Abs(past.x) > Tolerance ? past.x : 0, Math::Abs(past.y) > Tolerance ? past.y : 0};
}

void ScrollView::Describe(Fields<ScrollView>& f) {
    f("Content", &ScrollView::Content);
    f("Viewport", &ScrollView::_viewport);
    f("Horizontal", &ScrollView::Horizontal);
    f("Vertical", &ScrollView::Vertical);
    f("Movement", &ScrollView::Movement);
    f("Elasticity", &ScrollView::Elasticity);
    f("Inertia", &ScrollView::Inertia);
    f("Deceleration", &ScrollView::Deceleration);
    f("WheelStep", &ScrollView::WheelStep);
    f("HorizontalBar", &ScrollView::HorizontalBar);
    f("VerticalBar", &ScrollView::VerticalBar);
    f("HideIdleBars", &ScrollView::HideIdleBars);
}

Vector2 ScrollView::NormalizedPosition() const {
    return Measure().Normalized();
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    if (!Content)
        return;
    CanvasSystem::Get().Run();
    const Extents extents = Measure();
    Vector2 shift;
    // Normalized solved for the start of the content: position 0.25 with 200 hidden puts it 50
    // before the start of the view.
    shift[axis] = (extents.View.Min() - extents.Hidden() * position - extents.Content.Min())[axis];
    Shift(shift);
    // Only this axis stops; the other may glide on.
    _velocity[axis] = _wheelLeft[axis] = 0;
}

void ScrollView::OnEnable() {
    CanvasElement::OnEnable();
    // Makes the next Publish go through even if nothing has moved, so the bars are set again.
    _published.reset();
    if (HorizontalBar)
        HorizontalBar->Changed.Add(this, [this](float value) { SetNormalizedPosition(0, value); });
    if (VerticalBar)
        VerticalBar->Changed.Add(this, [this](float value) { SetNormalizedPosition(1, value); });
}

void ScrollView::OnDisable() {
    CanvasElement::OnDisable();
    StopMovement();
    _dragPointer.reset();
    for (const Ref<ScrollBar>& bar : {HorizontalBar, VerticalBar}) {
        if (bar)
            bar->Changed.RemoveAll(this);
    }
}

void ScrollView::OnLateTick() {
    // A long frame counts as a shorter one, so the content does not leap after a hitch.
    const float delta = std::min(Time::UnscaledDelta(), Time::DefaultMaxDelta);
    if (!Content || delta <= 0)
        return;
    CanvasSystem::Get().Run(); // The ends must be those of what was added in this frame.
    if (IsDragging()) {
        TrackDragSpeed(delta);
    } else {
        FollowWheel(delta);
        Glide(delta);
    }
    Publish();
}

void ScrollView::OnDragPossible(PointerEvent& event) {
    // Has to be read before StopMovement. A touch on a list moving at 500 stops it without a
    // click, at 200 the click still counts.
    if (_velocity.Length() > CatchSpeed)
        event.MayClick = false;
    StopMovement();
}

bool ScrollView::WantsDrag(Vector2 movement) const {
    // An exact diagonal counts as vertical.
    return Math::Abs(movement.x) > Math::Abs(movement.y) ? Horizontal : Vertical;
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    StopMovement();
    _dragPointer = event.PointerId;
    _dragged = {};
}

void ScrollView::OnDrag(PointerEvent& event) {
    const Ref<RectTransform> space = Content ? Content->Parent() : nullptr;
    // Movements of a second finger are ignored while another one drags.
    if (!space || _dragPointer != event.PointerId)
        return;
    // By the movement, not the position, so that code may shift the content under the finger, as an endless list does.
    const std::optional<Vector2> from = space->ScreenToLocal(event.Position - event.Delta);
    const std::optional<Vector2> to = space->ScreenToLocal(event.Position);
    if (!from || !to)
        return;
    const Vector2 shift = OnAxes(Resist(*to - *from));
    // Summed up until the speed is next measured, as one frame may bring several movements.
    _dragged += shift;
    Shift(shift);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (_dragPointer != event.PointerId)
        return;
    _dragPointer.reset();
    // Counts the movement since the last tick, which would otherwise be missing from the speed of
    // a flick. If there was none, the speed measured so far stands.
    if (_dragged != Vector2::Zero && Time::UnscaledDelta() > 0)
        TrackDragSpeed(Time::UnscaledDelta());
}

void ScrollView::OnWheel(PointerEvent& event) {
    Vector2 shift = -event.Wheel * WheelStep;
    // An ordinary wheel scrolls a purely horizontal view too. With a step of 40, a turn of 1 gives
    // -40 on y and so 40 on x.
    if (Horizontal && !Vertical)
        shift.x -= shift.y;
    _velocity = {};
    _wheelLeft += OnAxes(shift);
}

ScrollView::Extents ScrollView::Measure() const {
    if (!Content || !Content->Node().Parent())
        return {};
    // Without world matrices where that can be: they round, and are of no use while a window grows from nothing.
    const SceneObject& space = *Content->Node().Parent();
    const Rect view = &space == &Viewport().Node() ? Viewport().LocalRect() : Viewport().RectIn(space);
    // Content smaller than the view counts as being as large as the view, grown about its pivot.
    // It then has nothing hidden and a single resting place.
    const Vector2 size = Vector2::Max(Vector2::Scale(Content->Size(), Content->Node().LocalScale().XY()), view.Size());
    return {view, {Content->Node().LocalPosition().XY() - Vector2::Scale(size, Content->Pivot()), size}};
}

Vector2 ScrollView::Resist(Vector2 movement) const {
    const Extents extents = Measure();
    if (Movement == ScrollMovement::Unrestricted)
        return movement;
    // Takes off whatever would go past an end. An empty view goes this way too, as Stretch would
    // divide zero by zero for it.
    if (Movement == ScrollMovement::Clamped || extents.View.IsEmpty())
        return movement - extents.Overshoot(movement);

    // Resistance applies to the whole pull, not to each movement, so many small movements add up
    // to the same as a large one. The present stretch is turned back into its pull, the movement
    // is added, and the sum is stretched anew. In a view of 400, a stretch of about 48 stands for
    // a pull of 100; another 100 makes 200, which stretches to about 86, so the content moves by
    // 38.
    const Vector2 view = extents.View.Size();
    const Vector2 stretch = extents.Overshoot();
    const Vector2 free = movement - stretch + Vector2{PullFor(stretch.x, view.x), PullFor(stretch.y, view.y)};
    const Vector2 pull = extents.Overshoot(free);
    return free - pull + Vector2{Stretch(pull.x, view.x), Stretch(pull.y, view.y)};
}

void ScrollView::Shift(Vector2 shift) const {
    if (shift != Vector2::Zero)
        Content->SetAnchoredPosition(Content->AnchoredPosition() + shift);
}

void ScrollView::TrackDragSpeed(float delta) {
    const Vector2 speed = std::exchange(_dragged, {}) / delta;
    // A finger that rests adds nothing to the sum, so the speed falls with each tick, and a
    // release after a pause does not fling the content.
    _velocity = Inertia ? Vector2::Lerp(_velocity, speed, ShareIn(delta, SpeedTracking)) : Vector2();
}

void ScrollView::Glide(float delta) {
    const Extents extents = Measure();
    const Vector2 past = Movement == ScrollMovement::Elastic ? OnAxes(extents.Overshoot()) : Vector2();
    Vector2 shift;
    for (const int axis : {0, 1}) {
        float& speed = _velocity[axis];
        // Past an end the content springs back, taking its speed along. Once it is slow and less
        // than one unit away, it is put exactly on the end.
        if (past[axis] != 0) {
            const float left = Math::SmoothDamp(past[axis], 0, speed, Elasticity, Math::Infinity, delta);
            const bool settled = Math::Abs(speed) < RestSpeed && Math::Abs(left) < 1;
            shift[axis] = (settled ? 0 : left) - past[axis];
        } else {
            // Deceleration is the share of speed left after a second: at 0.1, a speed of 1000
            // falls to 100, whatever the frame rate. Below RestSpeed it becomes 0, which the power
            // alone would not reach.
            speed = Inertia ? speed * Math::Pow(Deceleration, delta) : 0;
            speed = Math::Abs(speed) < RestSpeed ? 0 : speed;
            shift[axis] = speed * delta;
        }
    }
    if (Movement == ScrollMovement::Clamped) {
        // Stops the content at the end and drops the speed on that axis only.
        const Vector2 beyond = extents.Overshoot(shift);
        shift -= beyond;
        _velocity = {beyond.x != 0 ? 0 : _velocity.x, beyond.y != 0 ? 0 : _velocity.y};
    }
    Shift(OnAxes(shift));
}

void ScrollView::FollowWheel(float delta) {
    if (_wheelLeft == Vector2::Zero)
        return;
    // Cuts the distance to what remains before the end: with 300 to go and 120 of content left,
    // 120 stay. So the wheel does not pull elastic content past its end.
    if (Movement != ScrollMovement::Unrestricted)
        _wheelLeft -= OnAxes(Measure().Overshoot(_wheelLeft));
    // The last unit goes in one step, since a share of the rest would never finish it.
    const Vector2 shift = _wheelLeft.Length() < 1 ? _wheelLeft : _wheelLeft * ShareIn(delta, WheelTracking);
    _wheelLeft -= shift;
    Shift(shift);
}

void ScrollView::Publish() {
    const Extents extents = Measure();
    if (std::exchange(_published, extents) == extents)
        return;
    if (HorizontalBar)
        ShowOnBar(*HorizontalBar, 0, extents);
    if (VerticalBar)
        ShowOnBar(*VerticalBar, 1, extents);
    Scrolled(extents.Normalized());
}

void ScrollView::ShowOnBar(ScrollBar& bar, int axis, const Extents& extents) const {
    // Being past an end shortens the handle: with a view of 100, content of 400 and an overshoot
    // of 20, it is 0.2 instead of 0.25, though never below ShortestHandle.
    const float seen = extents.View.Size()[axis] - Math::Abs(extents.Overshoot()[axis]);
    bar.SetHandleSize(std::max(Math::InverseLerp(0, extents.Content.Size()[axis], seen), ShortestHandle));
    // Silent, because the bar's Changed leads to SetNormalizedPosition, which would stop the glide
    // being shown.
    bar.SetValueSilently(extents.Normalized()[axis]);
    if (HideIdleBars)
        bar.Node().SetActive(extents.Hidden()[axis] > Tolerance);
}

} // namespace corvane
