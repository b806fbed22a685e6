#pragma once

#include "engine/canvas/controls/control.h"

namespace corvane {

// A control that is clicked. Code listens to Clicked, and a template binds listed methods:
//
//     Button: {PressedScale: 0.95, OnClick: [Window.Close]}
class Button : public Control, public IClickHandler {
public:
    Signal<> Clicked;
    std::vector<MethodCall> ClickCalls; // Authored as OnClick; they run before the signal.

    static void Describe(Fields<Button>& f);

    // As if it had been tapped, as for a hotkey. Nothing happens unless it is usable.
    virtual void Click();

    void OnClick(PointerEvent& event) override { Click(); }
};

} // namespace corvane
