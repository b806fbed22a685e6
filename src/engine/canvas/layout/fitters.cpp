/*
 * Lets an object bear on its own size in three ways: a stated wish that layouts read, a length
 * taken from what the object wishes for, and anchors that follow the safe part of the screen. The
 * first two work one axis at a time. The third acts when it is enabled and on the screen's Changed
 * event.
 */
#include "engine/canvas/layout/fitters.h"

#include "engine/canvas/canvas_system.h"
#include "engine/graphics/screen.h"

namespace corvane {
namespace {

const Registered<LayoutElement, SizeFitter, SafeAreaFitter> registered;

} // namespace

void LayoutElement::Describe(Fields<LayoutElement>& f) {
    f("MinWidth", &LayoutElement::_minWidth);
    f("MinHeight", &LayoutElement::_minHeight);
    f("PreferredWidth", &LayoutElement::_preferredWidth);
    f("PreferredHeight", &LayoutElement::_preferredHeight);
    f("FlexibleWidth", &LayoutElement::_flexibleWidth);
    f("FlexibleHeight", &LayoutElement::_flexibleHeight);
    f("Ignore", &LayoutElement::_ignore);
}

SizeWish LayoutElement::Wish(int axis) {
    return axis == 0 ? SizeWish{_minWidth, _preferredWidth, _flexibleWidth}
                     : SizeWish{_minHeight, _preferredHeight, _flexibleHeight};
}

void SizeFitter::Describe(Fields<SizeFitter>& f) {
    f("Width", &SizeFitter::_width);
    f("Height", &SizeFitter::_height);
}

void SizeFitter::SetFit(SizeFit width, SizeFit height) {
    ChangeLayout(_width, width);
    ChangeLayout(_height, height);
}

void SizeFitter::Arrange(int axis) {
    const SizeFit fit = axis == 0 ? _width : _height;
    if (fit == SizeFit::None)
        return;
    const SizeWish wish = WishOf(Frame(), axis);
    // SetLength takes off what the anchors span, so an object that stretches also ends up at
    // exactly this length.
    Frame().SetLength(axis, fit == SizeFit::Min ? wish.Min : wish.Preferred);
}

void SafeAreaFitter::OnEnable() {
    CanvasElement::OnEnable();
    Screen::Changed().Add(this, &SafeAreaFitter::Fit);
    // The event tells only of later changes, so the present area is fitted here.
    Fit();
}

void SafeAreaFitter::OnDisable() {
    CanvasElement::OnDisable();
    Screen::Changed().Remove(this, &SafeAreaFitter::Fit);
}

void SafeAreaFitter::Fit() {
    const Rect screen = Screen::Area();
    const Rect safe = Screen::SafeArea();
    // On a screen of 1000 by 2000 whose safe part is as wide and runs from y 100 to 1900, the
    // anchors become (0, 0.05) and (1, 0.95). SetAnchors keeps position and size, so the object
    // matches that part exactly only where both are zero.
    Frame().SetAnchors(screen.PointToNormalized(safe.Min()), screen.PointToNormalized(safe.Max()));
}

} // namespace corvane
