/*
 * Turns presses and drags along a track into a constrained value and draws that value back as
 * anchors. Pointer events become a share of the track in ShareAt, the subclass turns the share
 * into a value, and SetValue constrains, shows and announces it. Slider and ScrollBar differ in
 * how they map, limit and draw.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/canvas/events/event_trigger.h"

namespace corvane {
namespace {

const Registered<Slider, ScrollBar> registered;

} // namespace

void TrackControl::Describe(Fields<TrackControl>& f) {
    f.Base<Control>();
    f("Value", &TrackControl::_value);
    f("Handle", &TrackControl::Handle);
    f("Direction", &TrackControl::Direction);
    f("OnChanged", &TrackControl::ChangeCalls);
}

void TrackControl::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value == before)
        return;
    // The calls may let go of this control, whose _value and Changed are still read after them.
    const Ptr<TrackControl> held = this;
    if (!ChangeCalls.empty())
        RunCalls(ChangeCalls, Args("{0}", _value));
    Changed(_value);
}

void TrackControl::SetValueSilently(float value) {
    // NaN differs even from itself and would count as a change each time. It is taken as 0 and
    // then constrained, which gives 5 on a slider from 5 to 10.
    _value = Constrain(std::isnan(value) ? 0 : value);
    Show();
}

void TrackControl::OnEnable() {
    Control::OnEnable();
    SetValueSilently(_value);
}

void TrackControl::OnFieldsChanged() {
    Control::OnFieldsChanged();
    SetValueSilently(_value);
}

void TrackControl::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    const bool onHandle = Handle && Handle->ContainsScreenPoint(event.Position);
    // Pressed on the handle, the finger keeps its offset, so the handle does not jump: with the
    // middle at 0.5 and the finger at 0.53, a drag to 0.63 puts the middle at 0.6.
    _grip = onHandle ? ShareAt(event.Position) - HandleShare() : 0;
}

void TrackControl::OnPointerUp(PointerEvent& event) {
    Control::OnPointerUp(event);
    // A tap sets the value only now, since a press may turn out to scroll the list around the control.
    if (event.IsDragging || !event.MayClick || !event.Hit || !event.Hit->IsInside(Node()) || !IsUsable())
        return;
    PlaySound();
    OnDrag(event);
}

bool TrackControl::WantsDrag(Vector2 movement) const {
    return IsUsable() && Math::Abs(movement[Axis()]) >= Math::Abs(movement[1 - Axis()]);
}

void TrackControl::OnDrag(PointerEvent& event) {
    if (IsUsable())
        SetValue(ValueAt(ShareAt(event.Position) - _grip));
}

void TrackControl::Span(RectTransform& part, float from, float to) const {
    Vector2 min = part.AnchorMin();
    Vector2 max = part.AnchorMax();
    // Reversed, 0 to 0.3 becomes 0.7 to 1. The anchors across the track stay as they are.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

float TrackControl::ShareAt(Vector2 screen) const {
    const RectTransform& track = Track() ? *Track() : Frame();
    const std::optional<Vector2> local = track.ScreenToLocal(screen);
    if (!local)
        return HandleShare();
    const float share = track.LocalRect().PointToNormalized(*local)[Axis()];
    return IsReversed() ? 1 - share : share;
}

void Slider::Describe(Fields<Slider>& f) {
    f.Base<TrackControl>();
    f("Fill", &Slider::Fill);
    f("Min", &Slider::_min);
    f("Max", &Slider::_max);
    f("WholeNumbers", &Slider::_wholeNumbers);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(Value());
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(Value());
}

float Slider::Constrain(float value) const {
    return Math::Clamp(_wholeNumbers ? Round(value) : value, _min, _max);
}

void Slider::Show() {
    const float share = NormalizedValue();
    if (Handle)
        Span(*Handle, share, share);
    if (!Fill)
        return;
    if (const Ref<Image> image = Fill->Node().GetComponent<Image>(); image && image->Type() == ImageType::Filled)
        image->SetFillAmount(share);
    else
        Span(*Fill, 0, share);
}

void ScrollBar::Describe(Fields<ScrollBar>& f) {
    f.Base<TrackControl>();
    f("HandleSize", &ScrollBar::_handleSize);
    f("Steps", &ScrollBar::_steps);
}

void ScrollBar::SetHandleSize(float share) {
    _handleSize = Math::Clamp01(share);
    Show();
}

void ScrollBar::SetSteps(int steps) {
    _steps = steps;
    SetValueSilently(Value());
}

float ScrollBar::Constrain(float value) const {
    // Five steps leave 4 gaps, so 0.4 becomes 1.6, rounds to 2 and gives 0.5. With 0 or 1 steps
    // there is no gap and the value is only clamped.
    const auto gaps = static_cast<float>(_steps - 1);
    return Math::Clamp01(gaps > 0 ? Round(value * gaps) / gaps : value);
}

void ScrollBar::Show() {
    // The middle keeps half a handle away from either end: size 0.2 at value 1 gives 0.9, and so a
    // span from 0.8 to 1.
    if (Handle)
        Span(*Handle, HandleShare() - _handleSize / 2, HandleShare() + _handleSize / 2);
}

} // namespace corvane
