#pragma once

#include "engine/canvas/canvas_element.h"

namespace corvane {

// States what its object wishes for in a layout, over what its text or picture would, or keeps it out of the layout.
// A negative value leaves the wish alone.
class LayoutElement : public CanvasElement {
public:
    static void Describe(Fields<LayoutElement>& f);

    float MinWidth() const { return _minWidth; }
    float MinHeight() const { return _minHeight; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetMinWidth(float width) { ChangeLayout(_minWidth, width); }
    void SetMinHeight(float height) { ChangeLayout(_minHeight, height); }
    void SetPreferredWidth(float width) { ChangeLayout(_preferredWidth, width); }
    void SetPreferredHeight(float height) { ChangeLayout(_preferredHeight, height); }
    void SetFlexibleWidth(float weight) { ChangeLayout(_flexibleWidth, weight); }

    SizeWish Wish(int axis) override;
    int WishPriority() const override { return 1; }
    bool StaysOutOfLayout() const override { return _ignore; }

private:
    float _minWidth = -1;
    float _preferredWidth = -1;
    float _flexibleWidth = -1;
    float _minHeight = -1;
    float _preferredHeight = -1;
    float _flexibleHeight = -1;
    bool _ignore = false;
};

enum class SizeFit { None, Min, Preferred };
CORVANE_ENUM(SizeFit, None, Min, Preferred)

// Sizes its object to what it holds: its text, its picture or its layout.
class SizeFitter : public CanvasElement {
public:
    static void Describe(Fields<SizeFitter>& f);

    void SetFit(SizeFit width, SizeFit height);

    LayoutRole Role() const override { return LayoutRole::SizesItself; }
    void Arrange(int axis) override;

private:
    SizeFit _width = SizeFit::None;
    SizeFit _height = SizeFit::None;
};

// Anchors its object, whose parent covers the screen, to the part that no cut-out hides.
class SafeAreaFitter : public CanvasElement {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit();
};

} // namespace corvane
