#pragma once

#include "engine/canvas/controls/control.h"

namespace corvane {

// The way in which a value grows.
enum class SlideDirection { Right, Left, Up, Down };
CORVANE_ENUM(SlideDirection, Right, Left, Up, Down)

// What sliders and scroll bars share: a value that is set by pressing and dragging along a track. The track is the
// parent of the handle, whose anchors along it are driven.
class TrackControl : public Control, public IDragHandler {
public:
    Ref<RectTransform> Handle;
    SlideDirection Direction = SlideDirection::Right;
    Signal<float> Changed;
    std::vector<MethodCall> ChangeCalls; // Authored as OnChanged; they get the new value.

    static void Describe(Fields<TrackControl>& f);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueSilently(float value);

    void OnEnable() override;
    void OnFieldsChanged() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override {}
    void OnPointerEnter(PointerEvent& event) override {}
    bool WantsDrag(Vector2 movement) const override;
    void OnDrag(PointerEvent& event) override;

protected:
    // The nearest value that is allowed.
    virtual float Constrain(float value) const = 0;
    // For a handle whose middle lies at this share of the track.
    virtual float ValueAt(float share) const = 0;
    virtual float HandleShare() const = 0;
    virtual void Show() = 0;
    virtual RectTransform* Track() const { return Handle ? Handle->Parent() : nullptr; }

    // Anchors a part between two shares of its parent, counted in the direction.
    void Span(RectTransform& part, float from, float to) const;

private:
    int Axis() const { return Direction == SlideDirection::Up || Direction == SlideDirection::Down ? 1 : 0; }
    bool IsReversed() const { return Direction == SlideDirection::Left || Direction == SlideDirection::Down; }
    float ShareAt(Vector2 screen) const;

    float _value = 0;
    float _grip = 0; // From the handle's middle to the finger, as a share of the track.
};

// A value in a range, shown by a fill and a handle, either of which may be missing. A fill that is a filled image gets
// its amount set; any other is stretched.
class Slider : public TrackControl {
public:
    Ref<RectTransform> Fill;

    static void Describe(Fields<Slider>& f);

    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const { return Math::InverseLerp(_min, _max, Value()); }

protected:
    float Constrain(float value) const override;
    float ValueAt(float share) const override { return Math::Lerp(_min, _max, share); }
    float HandleShare() const override { return NormalizedValue(); }
    void Show() override;
    RectTransform* Track() const override { return !Handle && Fill ? Fill->Parent() : TrackControl::Track(); }

private:
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
};

// A value from 0 to 1 with a handle as long as the share that is in view. A vertical scroll view's grows Up.
class ScrollBar : public TrackControl {
public:
    static void Describe(Fields<ScrollBar>& f);

    float HandleSize() const { return _handleSize; }
    void SetHandleSize(float share);
    // From 2 up, the value takes only so many places.
    int Steps() const { return _steps; }
    void SetSteps(int steps);

protected:
    float Constrain(float value) const override;
    float ValueAt(float share) const override { return Math::InverseLerp(_handleSize / 2, 1 - _handleSize / 2, share); }
    float HandleShare() const override { return Math::Lerp(_handleSize / 2, 1 - _handleSize / 2, Value()); }
    void Show() override;

private:
    float _handleSize = 0.2f;
    int _steps = 0;
};

} // namespace corvane
